// Every page of either program in either language: built with the profile
// of one language it shows no word of the other. The tables behind the pages
// hold every text in both.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/start_texts.h"
#include "app/transfer_report.h"
#include "log/log_rows.h"
#include "model/communicator_texts.h"
#include "model/messages_texts.h"
#include "model/names_texts.h"
#include "model/phones_texts.h"
#include "model/properties_texts.h"
#include "model/zones_texts.h"
#include "pages/communicator_page.h"
#include "pages/demo_pace_texts.h"
#include "pages/file_page.h"
#include "pages/file_page_texts.h"
#include "pages/log_page.h"
#include "pages/log_page_texts.h"
#include "pages/messages_page.h"
#include "pages/module_tools_texts.h"
#include "pages/names_page.h"
#include "pages/phones_page.h"
#include "pages/properties_page.h"
#include "pages/speak_texts.h"
#include "pages/zones_page.h"
#include "text_fields.h"
#include "ui/page_driving.h"
#include "ui/page_model.h"
#include "widgets/grid_list.h"

namespace korvex {
namespace {

using test::HasCyrillic;
using test::PointerFields;
using test::TextFields;

using Words = std::vector<std::string>;

template <typename Table>
void AddPointers(Words& words, const Table& table) {
    for (const char* text : PointerFields(table))
        if (text) words.emplace_back(text);
}
template <typename Table>
void AddViews(Words& words, const Table& table) {
    for (std::string_view text : TextFields(table)) words.emplace_back(text);
}

// The words of the tables a page takes its texts from, in one language.
Words PageWords(PageId page, Language language) {
    const Profile& profile = ProfileFor(ModuleKind::Full, language);
    Words words;
    switch (page) {
        case PageId::File:
            AddViews(words, FilePageTextsFor(profile));
            AddViews(words, SpeakTextsFor(profile));
            AddViews(words, DemoPaceTextsFor(language));
            AddPointers(words, ModuleToolsTextsFor(language));
            AddViews(words, TransferTextsFor(profile));
            break;
        case PageId::Phones: AddPointers(words, PhonesTextsFor(language)); break;
        case PageId::Messages: AddPointers(words, MessagesTextsFor(language)); break;
        case PageId::Zones: AddPointers(words, ZonesTextsFor(language)); break;
        case PageId::Properties: AddPointers(words, PropertiesTextsFor(language)); break;
        case PageId::Communicator: AddPointers(words, CommunicatorTextsFor(language)); break;
        case PageId::Names: AddPointers(words, NamesTextsFor(language)); break;
        case PageId::Log:
            AddPointers(words, LogPageTextsFor(language));
            AddViews(words, TransferTextsFor(profile));
            for (std::string_view header : LogColumnHeaders(language)) words.emplace_back(header);
            break;
    }
    return words;
}

std::unique_ptr<Page> MakePage(PageId page, AppModel& model) {
    switch (page) {
        case PageId::File: return std::make_unique<FilePage>(model);
        case PageId::Phones: return std::make_unique<PhonesPage>(model);
        case PageId::Messages: return std::make_unique<MessagesPage>(model);
        case PageId::Zones: return std::make_unique<ZonesPage>(model);
        case PageId::Properties: return std::make_unique<PropertiesPage>(model);
        case PageId::Communicator: return std::make_unique<CommunicatorPage>(model);
        case PageId::Names: return std::make_unique<NamesPage>(model);
        case PageId::Log: return std::make_unique<LogPage>(model);
    }
    return nullptr;
}

// Every text the page shows or tells: captions, list entries, headers and
// cells, tips, names for a screen reader.
QStringList ShownTexts(const QWidget& page) {
    QStringList texts{page.windowTitle()};
    for (const QWidget* w : page.findChildren<QWidget*>()) {
        texts << w->toolTip() << w->statusTip() << w->accessibleName() << w->whatsThis();
        if (const auto* label = qobject_cast<const QLabel*>(w)) texts << label->text();
        if (const auto* button = qobject_cast<const QAbstractButton*>(w)) texts << button->text();
        if (const auto* group = qobject_cast<const QGroupBox*>(w)) texts << group->title();
        if (const auto* edit = qobject_cast<const QLineEdit*>(w)) texts << edit->placeholderText() << edit->text();
        if (const auto* list = qobject_cast<const QComboBox*>(w))
            for (int i = 0; i < list->count(); ++i) texts << list->itemText(i);
        if (const auto* grid = qobject_cast<const GridList*>(w)) texts << grid->EmptyText();
        if (const auto* view = qobject_cast<const QAbstractItemView*>(w); view && view->model()) {
            const QAbstractItemModel& m = *view->model();
            for (int c = 0; c < m.columnCount(); ++c) {
                texts << m.headerData(c, Qt::Horizontal).toString();
                for (int r = 0; r < m.rowCount(); ++r) texts << m.data(m.index(r, c)).toString();
            }
        }
    }
    texts.removeAll(QString());
    return texts;
}

struct PageCase {
    PageId page;
    ModuleKind kind;
    Language language;
};

const char* PageName(PageId page) {
    constexpr const char* kNames[] = {"",      "File", "Properties", "Messages",    "Phones",
                                      "Zones", "Log",  "Names",      "Communicator"};
    return kNames[static_cast<int>(page)];
}

std::string CaseName(const ::testing::TestParamInfo<PageCase>& info) {
    return std::string(PageName(info.param.page)) + test::KindName(info.param.kind) +
           (info.param.language == Language::Russian ? "Russian" : "English");
}

std::vector<PageCase> AllCases() {
    constexpr PageId kCompactPages[] = {PageId::File, PageId::Phones, PageId::Messages, PageId::Zones,
                                        PageId::Properties};
    constexpr PageId kFullOnly[] = {PageId::Communicator, PageId::Names, PageId::Log};
    std::vector<PageCase> cases;
    for (Language language : {Language::Russian, Language::English}) {
        for (ModuleKind kind : {ModuleKind::Full, ModuleKind::Compact})
            for (PageId page : kCompactPages) cases.push_back({page, kind, language});
        for (PageId page : kFullOnly) cases.push_back({page, ModuleKind::Full, language});
    }
    return cases;
}

class PageLanguage : public ::testing::TestWithParam<PageCase> {};

TEST_P(PageLanguage, ShowsNoWordOfTheOtherLanguage) {
    const PageCase& c = GetParam();
    test::PageModel sim(ProfileFor(c.kind, c.language));
    const std::unique_ptr<Page> page = MakePage(c.page, sim.model);
    page->RefreshFromModel();
    const QStringList shown = ShownTexts(*page);
    ASSERT_FALSE(shown.isEmpty());

    const Language other = c.language == Language::Russian ? Language::English : Language::Russian;
    const Words own = PageWords(c.page, c.language);
    std::set<QString> foreign;
    for (const std::string& word : PageWords(c.page, other))
        if (std::find(own.begin(), own.end(), word) == own.end()) foreign.insert(QString::fromStdString(word));
    ASSERT_FALSE(foreign.empty());

    bool anyCyrillic = false;
    for (const QString& text : shown) {
        EXPECT_FALSE(foreign.contains(text)) << "a word of the other language: " << text.toStdString();
        anyCyrillic = anyCyrillic || HasCyrillic(text.toStdString());
    }
    // English is only ever Latin; Russian shows its own words.
    EXPECT_EQ(anyCyrillic, c.language == Language::Russian) << shown.join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Pages, PageLanguage, ::testing::ValuesIn(AllCases()), CaseName);

// The language changes the words and nothing of what a page offers: the
// full module's extra properties, the compact program's tools on its File
// page, in either language.
TEST(PageLanguageKeepsTheControls, WhatAPageHasFollowsTheModule) {
    for (ModuleKind kind : {ModuleKind::Full, ModuleKind::Compact}) {
        for (Language language : {Language::Russian, Language::English}) {
            const bool full = kind == ModuleKind::Full;
            const std::string name =
                std::string(test::KindName(kind)) + (language == Language::Russian ? " ru" : " en");
            test::PageModel sim(ProfileFor(kind, language));
            PropertiesPage properties(sim.model);
            EXPECT_EQ(properties.findChild<QWidget*>(QStringLiteral("objectName")) != nullptr, full) << name;
            EXPECT_EQ(properties.findChild<QWidget*>(QStringLiteral("comSpeed")) != nullptr, full) << name;
            FilePage file(sim.model);
            for (const char* tool : {"fastTransfer", "demoPace", "report"})
                EXPECT_EQ(file.findChild<QWidget*>(QString::fromLatin1(tool)) != nullptr, !full) << name << " " << tool;
            const auto* version = file.findChild<QLineEdit*>(QStringLiteral("version"));
            ASSERT_NE(version, nullptr);
            EXPECT_EQ(!version->isHidden(), full) << name;
        }
    }
}

// Every text of the pages' own tables there in each language; the English
// ones with no Russian in them.
TEST(PageTextsComplete, EveryTableHoldsEveryText) {
    const auto expect = [](const Words& russian, const Words& english, PageId page) {
        ASSERT_EQ(russian.size(), english.size()) << PageName(page);
        for (std::size_t i = 0; i < russian.size(); ++i) {
            EXPECT_FALSE(russian[i].empty()) << PageName(page) << " text " << i;
            EXPECT_FALSE(english[i].empty()) << PageName(page) << " text " << i;
            EXPECT_FALSE(HasCyrillic(english[i])) << english[i];
        }
    };
    for (PageId page : {PageId::File, PageId::Log})
        expect(PageWords(page, Language::Russian), PageWords(page, Language::English), page);
    const auto start = [](Language language) {
        Words words;
        AddPointers(words, StartTextsFor(language));
        return words;
    };
    expect(start(Language::Russian), start(Language::English), PageId::File);
}

}  // namespace
}  // namespace korvex
