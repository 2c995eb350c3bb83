// Where the user's configuration lives, by the XDG base-directory rules.
#pragma once

#include <string>

namespace kelvane {

// $XDG_CONFIG_HOME when it is an absolute path (a relative value is ignored), else
// $HOME/.config, else the password database's home folder plus /.config; empty when
// none of them is usable.
std::string UserConfigHome();

} // namespace kelvane
