#pragma once
#include "link/profile.h"

namespace korvex {

// How the File page differs between the programs, apart from its words.
struct FilePageLook {
    bool versionField;  // the module's program version, shown after a read (full only)
    // Tamlo's window has no menu: its File page offers the fast transfer,
    // the demo module's pace and the report that Korvex's menus hold.
    bool toolsOnPage;
};

inline constexpr FilePageLook kFullFilePage{.versionField = true, .toolsOnPage = false};
inline constexpr FilePageLook kCompactFilePage{.versionField = false, .toolsOnPage = true};

inline const FilePageLook& FilePageLookFor(ModuleKind kind) {
    return kind == ModuleKind::Full ? kFullFilePage : kCompactFilePage;
}

}  // namespace korvex
