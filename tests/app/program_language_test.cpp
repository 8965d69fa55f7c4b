// Each program speaks Russian or English: the user's remembered choice,
// else the system's language, else the program's own; the choice is made
// in the window (Korvex: View > Язык; Tamlo: Help > Language), remembered,
// and taken at the next start. Qt's own texts follow where Qt has them.
#include <QActionGroup>
#include <QFile>
#include <QLibraryInfo>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QTemporaryDir>
#include <QTranslator>
#include <QWindow>
#include <cstdio>

#include "app/window_texts.h"
#include "app/program_language.h"
#include "app/program_settings.h"
#include "app/qt_paths.h"
#include "korvex/frame_texts.h"
#include "tamlo/tamlo_texts.h"
#include "text_fields.h"
#include "ui/korvex_window.h"
#include "ui/tamlo_window.h"

namespace korvex::test {
namespace {

TEST(StartLanguage, TheRememberedChoiceBeatsTheLocaleWhichBeatsTheProgramsOwn) {
    struct Case {
        const char* remembered;  // the settings' raw value; null: none kept
        const char* locale;      // as SystemLocaleName gives it
        ModuleKind kind;
        Language expected;
    };
    const Case cases[] = {
        {nullptr, "C", ModuleKind::Full, Language::Russian},
        {nullptr, "C", ModuleKind::Compact, Language::English},
        {nullptr, "", ModuleKind::Compact, Language::English},
        {nullptr, "en_US", ModuleKind::Full, Language::English},
        {nullptr, "de_DE", ModuleKind::Full, Language::English},
        {nullptr, "ru_RU", ModuleKind::Compact, Language::Russian},
        {nullptr, "ru", ModuleKind::Compact, Language::Russian},
        {"en", "ru_RU", ModuleKind::Full, Language::English},
        {"ru", "en_GB", ModuleKind::Compact, Language::Russian},
        {"ru", "C", ModuleKind::Compact, Language::Russian},
        {"en", "C", ModuleKind::Full, Language::English},
        // A value no language answers to is no choice.
        {"de", "C", ModuleKind::Full, Language::Russian},
        {"RU", "en_US", ModuleKind::Full, Language::English},
        {"", "ru_RU", ModuleKind::Compact, Language::Russian},
    };
    for (const Case& c : cases) {
        ProgramSettings().clear();
        if (c.remembered) ProgramSettings().setValue(QStringLiteral("language"), QString::fromLatin1(c.remembered));
        EXPECT_EQ(StartLanguage(c.kind, QString::fromLatin1(c.locale)), c.expected)
            << (c.remembered ? c.remembered : "(none)") << " | " << c.locale << " | " << int(c.kind);
    }
}

// The test program, started in each environment below, says what it
// reads as the system's language (tests/ui/main.cpp) and runs no test.
TEST(StartLanguage, TheSystemsLanguageFollowsTheLocaleVariables) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows takes the user's display language, not these variables";
#else
    struct Case {
        QList<QPair<QString, QString>> variables;
        const char* expected;
    };
    const Case cases[] = {
        {{{"LANG", "ru_RU.UTF-8"}}, "ru"},
        {{{"LANG", "en_US.UTF-8"}}, "en"},
        {{{"LANG", "de_DE.UTF-8"}}, "en"},
        {{{"LANG", "C"}}, "none"},
        {{{"LANG", "C.UTF-8"}}, "none"},
        {{}, "none"},
        {{{"LC_ALL", "en_US.UTF-8"}, {"LANG", "ru_RU.UTF-8"}}, "en"},
        {{{"LC_MESSAGES", "ru_RU.UTF-8"}, {"LANG", "en_US.UTF-8"}}, "ru"},
        // The desktop's list of display languages comes first, as Qt reads it.
        {{{"LANGUAGE", "ru"}, {"LANG", "en_US.UTF-8"}}, "ru"},
    };
    for (const Case& c : cases) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"LANG", "LANGUAGE", "LC_ALL", "LC_MESSAGES", "LC_CTYPE", "LC_NUMERIC"})
            environment.remove(QString::fromLatin1(name));
        QString shown;
        for (const auto& [name, value] : c.variables) {
            environment.insert(name, value);
            shown += name + "=" + value + " ";
        }
        environment.insert(QStringLiteral("KORVEX_TELL_SYSTEM_LANGUAGE"), QStringLiteral("1"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QCoreApplication::applicationFilePath(), {});
        ASSERT_TRUE(program.waitForFinished(60000)) << shown.toStdString();
        const QString out = QString::fromLocal8Bit(program.readAllStandardOutput());
        EXPECT_TRUE(out.contains(QStringLiteral("system-language=%1\n").arg(QLatin1String(c.expected))))
            << shown.toStdString() << "\n"
            << out.toStdString();
    }
#endif
}

bool HasLatinLetter(std::string_view text) {
    for (char c : text)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
    return false;
}

// Every field of both languages' tables of both windows holds a text; the
// English ones hold no Cyrillic, the Russian ones hold Cyrillic wherever
// they differ from the English and have words ("OK" is both, "&?" has
// none), and a "%1" is kept in both.
template <class Table>
void ExpectBothTablesComplete(const Table& russian, const Table& english) {
    const auto ru = TextFields(russian);
    const auto en = TextFields(english);
    ASSERT_EQ(ru.size(), en.size());
    for (std::size_t i = 0; i < ru.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "field " << i << ": " << en[i]);
        EXPECT_FALSE(ru[i].empty());
        EXPECT_FALSE(en[i].empty());
        EXPECT_FALSE(HasCyrillic(en[i]));
        if (ru[i] != en[i] && HasLatinLetter(ru[i])) {
            EXPECT_TRUE(HasCyrillic(ru[i])) << ru[i];
        }
        EXPECT_EQ(ru[i].find("%1") != std::string_view::npos, en[i].find("%1") != std::string_view::npos) << ru[i];
    }
}

TEST(WindowTexts, BothWindowsHaveEveryTextInBothLanguages) {
    {
        SCOPED_TRACE("Korvex");
        ExpectBothTablesComplete(kFrameRussian, kFrameEnglish);
    }
    {
        SCOPED_TRACE("Tamlo");
        ExpectBothTablesComplete(kTamloRussian, kTamloEnglish);
    }
    {
        SCOPED_TRACE("both windows' questions");
        ExpectBothTablesComplete(kWindowRussian, kWindowEnglish);
    }
    for (Language language : kLanguages) {
        EXPECT_EQ(&FrameTextsFor(language) == &kFrameRussian, language == Language::Russian);
        EXPECT_EQ(&TamloTextsFor(language) == &kTamloRussian, language == Language::Russian);
    }
    EXPECT_EQ(LanguageName(Language::Russian), "Русский");
    EXPECT_EQ(LanguageName(Language::English), "English");
}

// Every word a menu shows, its submenus' too: texts, tips and prompts.
void AddMenuWords(const QList<QAction*>& actions, QStringList& words) {
    for (QAction* a : actions) {
        if (a->isSeparator()) continue;
        words << a->text() << a->toolTip() << a->statusTip();
        if (a->menu()) AddMenuWords(a->menu()->actions(), words);
    }
}

// The window of each program in each language, and the program started
// again on the same settings.
template <Language L>
struct KorvexIn : KorvexWindow {
    static constexpr ModuleKind kKind = ModuleKind::Full;
    static constexpr Language kLanguage = L;
    KorvexIn() { language = L; }
    static QString Caption(Language l) { return QtText(FrameTextsFor(l).title); }
    // The menu the choice sits in: View.
    QMenu* Holder() { return frame->menuBar()->actions().value(1)->menu(); }
    // The window's own words: title, menus, toolbar, status bar.
    QStringList OwnWords() {
        QStringList words{frame->windowHandle()->title(), Find<QLabel>("ready")->text()};
        AddMenuWords(frame->menuBar()->actions(), words);
        AddMenuWords(frame->ToolBar()->actions(), words);
        return words;
    }
    void Restart(Language l) {
        frame.reset();
        model.reset();
        language = l;
        MakeModel(ProfileFor(kKind, l));
        frame = std::make_unique<CMainFrame>(*model);
        frame->show();
    }
};
template <Language L>
struct TamloIn : TamloWindow {
    static constexpr ModuleKind kKind = ModuleKind::Compact;
    static constexpr Language kLanguage = L;
    TamloIn() { language = L; }
    static QString Caption(Language l) { return QtText(TamloTextsFor(l).caption); }
    // The menu the choice sits in: the Help button's.
    QMenu* Holder() { return Button("help")->menu(); }
    // The dialog's own words: caption, its row of buttons, the Help menu.
    QStringList OwnWords() {
        QStringList words{dialog->windowHandle()->title()};
        for (QPushButton* b : dialog->findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly))
            words << b->text();
        AddMenuWords(Holder()->actions(), words);
        return words;
    }
    void Restart(Language l) {
        dialog.reset();
        model.reset();
        language = l;
        MakeModel(ProfileFor(kKind, l));
        dialog = std::make_unique<MainDialog>(*model);
        dialog->show();
    }
};

template <class Program>
class LanguageChoice : public Program {
protected:
    QAction* Entry(Language l) {
        return this->template Find<QAction>(QStringLiteral("language_%1").arg(QtText(LanguageCode(l))).toLatin1());
    }
    // The entry checked, as the user sees the menu; nullopt for none or two.
    std::optional<Language> Checked() {
        std::optional<Language> checked;
        int count = 0;
        for (Language l : kLanguages)
            if (Entry(l)->isChecked()) checked = l, ++count;
        return count == 1 ? checked : std::nullopt;
    }
    QString Title() { return this->Window()->windowHandle()->title(); }
};

using Programs = ::testing::Types<KorvexIn<Language::Russian>, KorvexIn<Language::English>, TamloIn<Language::English>,
                                  TamloIn<Language::Russian>>;
struct ProgramNames {
    template <class T>
    static std::string GetName(int) {
        return std::string(T::kKind == ModuleKind::Full ? "Korvex" : "Tamlo") + "_" +
               std::string(LanguageCode(T::kLanguage));
    }
};
TYPED_TEST_SUITE(LanguageChoice, Programs, ProgramNames);

TYPED_TEST(LanguageChoice, TheOtherLanguageIsRememberedAndTheNextStartComesUpInIt) {
    const Language running = this->language;
    const Language other = running == Language::Russian ? Language::English : Language::Russian;
    ASSERT_EQ(this->Title(), TypeParam::Caption(running));

    // Each language named in itself, in the menu the window offers.
    QAction* submenu = this->template Find<QAction>("languageMenu");
    ASSERT_NE(this->Holder(), nullptr);
    EXPECT_TRUE(this->Holder()->actions().contains(submenu));
    QStringList names;
    for (QAction* a : submenu->menu()->actions()) names << a->text();
    EXPECT_EQ(names, (QStringList{"Русский", "English"}));
    EXPECT_EQ(this->Checked(), running);

    this->Entry(other)->trigger();
    EXPECT_EQ(RememberedLanguage(), other);
    EXPECT_EQ(this->Checked(), other);
    // Told once, in the language chosen; the window stays as it is.
    ASSERT_EQ(this->dialogs->messages.size(), 1u);
    const QString later = QtText(WindowTextsFor(other).languageLater);
    EXPECT_EQ(this->dialogs->messages[0].text, later);
    EXPECT_EQ(this->Title(), TypeParam::Caption(running));

    // Started again on the same settings, on a system that speaks the
    // window's old language: the choice wins.
    const QString oldLocale = running == Language::Russian ? QStringLiteral("ru_RU") : QStringLiteral("en_US");
    this->Restart(StartLanguage(TypeParam::kKind, oldLocale));
    EXPECT_EQ(this->model->profile.language, other);
    EXPECT_EQ(this->Title(), TypeParam::Caption(other));
    EXPECT_EQ(this->Checked(), other);

    // The language it runs in chosen: nothing to tell. The old one again:
    // told in it.
    this->Entry(other)->trigger();
    EXPECT_EQ(RememberedLanguage(), other);
    EXPECT_TRUE(this->dialogs->messages.empty());
    this->Entry(running)->trigger();
    EXPECT_EQ(RememberedLanguage(), running);
    ASSERT_EQ(this->dialogs->messages.size(), 1u);
    EXPECT_EQ(this->dialogs->messages[0].text, QtText(WindowTextsFor(running).languageLater));
}

// The window's own words are all in its language, whichever table each
// comes from; only the other language's name is in that language.
TYPED_TEST(LanguageChoice, TheWindowsOwnWordsAreInItsLanguage) {
    const QString otherName =
        QtText(LanguageName(this->language == Language::Russian ? Language::English : Language::Russian));
    const QStringList words = this->OwnWords();
    EXPECT_GT(words.size(), 8);
    for (const QString& word : words) {
        if (word.isEmpty() || word == otherName) continue;
        const std::string text = word.toStdString();
        if (this->language == Language::English) {
            EXPECT_FALSE(HasCyrillic(text)) << text;
        } else if (HasLatinLetter(text)) {
            EXPECT_TRUE(HasCyrillic(text)) << text;
        }
    }
}

// A choice made in the window never costs the edits: the window, its pages
// and what was typed stay as they are.
TYPED_TEST(LanguageChoice, ChoosingKeepsTheEditsAndTheWindow) {
    this->ChoosePage(PageId::Phones);
    this->Type("number1", QStringLiteral("4951234567"));
    QWidget* window = this->Window();
    const Page* phones = nullptr;
    if constexpr (TypeParam::kKind == ModuleKind::Full) phones = this->View().GetPage(int(PageId::Phones));
    else phones = this->dialog->GetPage(int(PageId::Phones));
    this->Entry(this->language == Language::Russian ? Language::English : Language::Russian)->trigger();
    EXPECT_EQ(this->Window(), window);
    EXPECT_TRUE(phones->isVisible());
    EXPECT_EQ(this->template Find<QLineEdit>("number1")->text(), QStringLiteral("4951234567"));
}

// Qt's own texts are installed from the file for the language, and only
// from it; without the file the program goes on in Qt's English.
TEST(QtTexts, TheTranslatorForTheLanguageIsInstalledWhereItsFileIs) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    {
        // A translation file that holds one empty message: the magic number,
        // a hash table of one entry and the message's end tag.
        QFile file(folder.filePath(QStringLiteral("qtbase_ru.qm")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const unsigned char qm[] = {0x3c, 0xb8, 0x64, 0x18, 0xca, 0xef, 0x9c, 0x95, 0xcd, 0x21, 0x1c, 0xbf,
                                    0x60, 0xa1, 0xbd, 0xdd, 0x42, 0,    0,    0,    8,    0,    0,    0,
                                    0,    0,    0,    0,    0,    0x69, 0,    0,    0,    1,    1};
        file.write(reinterpret_cast<const char*>(qm), sizeof qm);
    }
    // A qtbase.qm beside it must not stand in for a missing language.
    ASSERT_TRUE(
        QFile::copy(folder.filePath(QStringLiteral("qtbase_ru.qm")), folder.filePath(QStringLiteral("qtbase.qm"))));

    QTranslator* russian = InstallQtTexts(Language::Russian, folder.path());
    ASSERT_NE(russian, nullptr);
    EXPECT_EQ(QFileInfo(russian->filePath()).fileName(), QStringLiteral("qtbase_ru.qm"));
    EXPECT_TRUE(QCoreApplication::removeTranslator(russian));
    delete russian;
    EXPECT_EQ(InstallQtTexts(Language::English, folder.path()), nullptr);
    QTemporaryDir empty;
    EXPECT_EQ(InstallQtTexts(Language::Russian, empty.path()), nullptr);
}

// Where Qt's translations are installed (qt6-translations-l10n), its
// standard buttons speak the language chosen.
TEST(QtTexts, QtsOwnButtonsSpeakTheLanguageWhereQtHasIt) {
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!QFile::exists(folder + QStringLiteral("/qtbase_ru.qm")))
        GTEST_SKIP() << "no qtbase_ru.qm in " << folder.toStdString();
    QTranslator* russian = InstallQtTexts(Language::Russian);
    ASSERT_NE(russian, nullptr);
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Отмена"));
    QCoreApplication::removeTranslator(russian);
    delete russian;
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
    if (QTranslator* english = InstallQtTexts(Language::English)) {
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
        QCoreApplication::removeTranslator(english);
        delete english;
    }
}

}  // namespace
}  // namespace korvex::test
