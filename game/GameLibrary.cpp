// Anchors the game library when a folder has no sources yet.
