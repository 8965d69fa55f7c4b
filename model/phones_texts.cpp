#include "model/phones_texts.h"

namespace korvex {
namespace {
constexpr PhonesTexts kRussian = {"Телефон #", "+"};
constexpr PhonesTexts kEnglish = {"Phone #", "+"};
}  // namespace

const PhonesTexts& PhonesTextsFor(Language language) { return language == Language::Russian ? kRussian : kEnglish; }

}  // namespace korvex
