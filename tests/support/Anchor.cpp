// Anchors the test support library.
