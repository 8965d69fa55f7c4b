#pragma once
#include <QDialog>

namespace korvex {

struct FrameTexts;

// "О программе ...": the icon, the program's name and version, and OK, in
// the words of `texts`.
class AboutDialog : public QDialog {
public:
    explicit AboutDialog(const FrameTexts& texts, QWidget* parent = nullptr);
};

}  // namespace korvex
