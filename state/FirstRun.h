#pragma once
namespace engine {
class PreferenceStore;
}

namespace state {

/// Opens every level of sub-modes 1 to 4 in every mode, once per installation.
/// Returns whether it wrote anything.
bool runFirstRunInitialisation(engine::PreferenceStore& prefs);

} // namespace state
