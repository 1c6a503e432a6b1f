#include "Tools/DemoBundle/DemoScriptImages.h"
#include "Tools/DemoBundle/DemoScripts.h"
#include "Tools/Player/BundleScripts.h"

// quorl-player and quorl-databuilder run and build the demo bundle, whose scripts the template
// project also uses.
void AddBundleScriptImageRegistrations() { AddDemoScriptImageRegistrations(); }

std::vector<std::string> BundleScriptImageNames() { return {kDemoScriptsImage}; }
