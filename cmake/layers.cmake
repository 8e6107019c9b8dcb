# The engine's layers from the bottom up: each links only those before it (src/CMakeLists.txt). The
# project and the fuzz target's own build both take the list from here.
set(TOLVANE_LAYERS platform base data genetics results authoring experiment)
