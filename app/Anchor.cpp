// Anchors the front-end library.
