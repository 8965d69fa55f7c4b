#include "tamlo/tamlo_app.h"

#include "link/profile.h"

namespace korvex {

CTamloApp::CTamloApp(Language language, PortOpener opener)
    : model_(ProfileFor(ModuleKind::Compact, language), std::move(opener)), dialog_(model_) {}

bool CTamloApp::InitInstance() {
    dialog_.exec();
    return false;
}

}  // namespace korvex
