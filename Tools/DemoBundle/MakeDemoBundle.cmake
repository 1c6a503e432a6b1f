# Lays out the demo bundle in BUNDLE. Until the data builder writes the content files, they are
# empty stand-ins: the player checks that they exist, and this build has no reader for them yet.
file(MAKE_DIRECTORY ${BUNDLE}/Data/Managed)
foreach(name globalgamemanagers globalgamemanagers.assets level0 sharedassets0.assets)
  file(TOUCH ${BUNDLE}/Data/${name})
endforeach()
