// Open Data File... and Help... as a teacher reaches them: the system menu opened with a right click on
// the dialog's background and the entry clicked; in the file dialog a name typed and Enter pressed; in
// the Help window a word found.
#include <gtest/gtest.h>

#include <unistd.h>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTextBrowser>
#include <QTextCursor>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "cli/process_runner.h"
#include "experiment/run_seed.h"
#include "support/temp_file.h"
#include "ui/dialog_templates.h"
#include "ui/help_dlg.h"
#include "ui/installed_files.h"
#include "ui/next_generation_dlg.h"
#include "ui/open_data_file.h"
#include "ui/statistics_dlg.h"
#include "ui/tolvane_dlg_fixture.h"
#include "ui/toolkit/dialog_units.h"

namespace tolvane::testing {
namespace {

std::string Canonical(const std::string& path) { return std::filesystem::weakly_canonical(path).string(); }

class SystemMenuEntryTest : public TolvaneDlgTest {
 protected:
  // Opens the system menu with a right click between the two lower group boxes and clicks `entry`.
  bool Choose(const std::string& entry) {
    const QPoint background(dialog.Client()->width() / 4, toolkit::VerticalPixels(226, dialog.Units()));
    EXPECT_EQ(ClickAt(dialog.Window(), background, Qt::RightButton), dialog.Client());
    QMenu* menu = VisibleMenuOf(dialog.Window());
    if (menu == nullptr) return false;
    if (ClickMenuEntry(menu, entry)) return true;
    menu->close();
    return false;
  }

  // Chooses Open Data File and meets its file dialog with `onDialog`; false when none opened.
  bool OpenDataFile(const std::function<void(QFileDialog*)>& onDialog) {
    ModalWatcher watcher(
        [&onDialog](QWidget* modal) {
          auto* files = qobject_cast<QFileDialog*>(modal);
          ASSERT_NE(files, nullptr) << modal->metaObject()->className();
          onDialog(files);
        },
        dialog.Window());
    EXPECT_TRUE(Choose(kOpenDataFileMenuText));
    for (int i = 0; i < 200 && !watcher.Seen(); ++i) QTest::qWait(10);
    QTest::qWait(20);
    return watcher.Seen();
  }
};

// The examples folder is the source tree's, since the tests run inside the build folder.
TEST_F(SystemMenuEntryTest, OpenDataFileStartsInTheExamplesAndLoadsTheChoiceAsInitializeSimulationDoes) {
  std::string startFolder;
  std::string title;
  ASSERT_TRUE(OpenDataFile([&](QFileDialog* files) {
    startFolder = files->directory().absolutePath().toStdString();
    title = files->windowTitle().toStdString();
    auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    QTest::keyClicks(name, QStringLiteral("garden_pea.txt"));
    QTest::keyClick(name, Qt::Key_Return);
  }));
  EXPECT_EQ(title, "Open Data File");
  EXPECT_EQ(Canonical(startFolder), Canonical(TOLVANE_EXAMPLES_DIR));
  EXPECT_EQ(Canonical(Text(kDataFileEdit)), Canonical(kGardenPea));
  EXPECT_TRUE(std::filesystem::path(Text(kDataFileEdit)).is_absolute()) << Text(kDataFileEdit);

  // What Initialize Simulation shows for the same file, typed.
  const std::vector<std::string> genes = ListLines(kGeneList);
  const std::vector<std::string> parent2 = ListLines(kParent2List);
  EXPECT_EQ(Text(kScientificNameEdit), "Pisum sativum");
  ASSERT_FALSE(genes.empty());
  Run("10");
  Load(kGardenPea);
  EXPECT_EQ(ListLines(kGeneList), genes);
  EXPECT_EQ(ListLines(kParent2List), parent2);
  EXPECT_TRUE(ListLines(kResultsList).empty());
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(SystemMenuEntryTest, CancellingTheFileDialogChangesNothing) {
  Load(kGardenPea);
  Type(kDataFileEdit, "typed but not loaded.txt");
  ASSERT_TRUE(OpenDataFile([](QFileDialog* files) { QTest::keyClick(files, Qt::Key_Escape); }));
  EXPECT_EQ(Text(kDataFileEdit), "typed but not loaded.txt");
  EXPECT_EQ(Text(kScientificNameEdit), "Pisum sativum");
  EXPECT_FALSE(Ended());
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(SystemMenuEntryTest, HelpShowsTheManualUnderItsPrefaceAndFindsAWord) {
  ASSERT_TRUE(Choose(kHelpMenuText));
  CHelpDlg* help = dialog.Window()->findChild<CHelpDlg*>();
  ASSERT_NE(help, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(help));
  const QString shown = help->Manual()->toPlainText();
  EXPECT_TRUE(shown.startsWith(QStringLiteral("Tolvane " TOLVANE_VERSION))) << shown.left(200).toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral("MIT License")));
  EXPECT_TRUE(shown.contains(QString::fromStdString(ExamplesFolder())));
  // The README rendered: its first heading as text, its tables as tables, no Markdown marks left.
  EXPECT_TRUE(shown.contains(QStringLiteral("Tolvane simulates breeding experiments")));
  EXPECT_FALSE(shown.contains(QStringLiteral("| option | meaning |")));
  EXPECT_FALSE(shown.contains(QStringLiteral("## ")));

  QTest::keyClicks(help->FindEdit(), QStringLiteral("decimal comma"));
  QTest::keyClick(help->FindEdit(), Qt::Key_Return);
  const QString status = help->FindStatus()->text();
  EXPECT_TRUE(status.startsWith(QStringLiteral("1 of "))) << status.toStdString();
  EXPECT_EQ(help->Manual()->textCursor().selectedText(), QStringLiteral("decimal comma"));
  ASSERT_EQ(ClickAtCentreOf(help->PreviousButton()), help->PreviousButton());  // around the start
  EXPECT_EQ(help->FindStatus()->text(), status.mid(5) + QStringLiteral(" of ") + status.mid(5))
      << help->FindStatus()->text().toStdString();
  help->FindEdit()->clear();
  QTest::keyClicks(help->FindEdit(), QStringLiteral("no such word anywhere"));
  QTest::keyClick(help->FindEdit(), Qt::Key_Return);
  EXPECT_EQ(help->FindStatus()->text(), QStringLiteral("Not found"));

  // Chosen again, the same window comes up; Close hides it.
  ASSERT_EQ(ClickAtCentreOf(help->CloseButton()), help->CloseButton());
  EXPECT_FALSE(help->isVisible());
  ASSERT_TRUE(Choose(kHelpMenuText));
  EXPECT_EQ(dialog.Window()->findChild<CHelpDlg*>(), help);
  EXPECT_TRUE(help->isVisible());
  EXPECT_FALSE(Ended());
}

// The seed the Statistics window and Next Generation name breeds, in tolvane-cli, the offspring the
// window listed.
TEST_F(SystemMenuEntryTest, TheSeedOfTheLatestRunRepeatsItInTheCommandLine) {
  Load(kGardenPea);
  Run("30");
  const std::vector<std::string> listed = ListLines(kResultsList);
  ASSERT_FALSE(listed.empty());
  ASSERT_TRUE(Choose("&Statistics..."));
  auto* statistics = dialog.Window()->findChild<CStatisticsDlg*>();
  ASSERT_NE(statistics, nullptr);
  QLabel* summaryLine = nullptr;  // found as a screen reader finds it, by its name
  for (QLabel* label : statistics->findChildren<QLabel*>()) {
    if (label->accessibleName() == QStringLiteral("Summary")) summaryLine = label;
  }
  ASSERT_NE(summaryLine, nullptr);
  const std::string summary = summaryLine->text().toStdString();
  std::smatch command;
  ASSERT_TRUE(std::regex_search(summary, command, std::regex(R"(Seed (\d+): tolvane-cli -s (\d+) -n 30 )")))
      << summary;
  EXPECT_EQ(command[1], command[2]);
  EXPECT_EQ(command[1], std::to_string(Simulation::Instance().seed));

  const cli::testing::ProcessResult run =
      cli::testing::RunProcess(TOLVANE_CLI_PATH, {kGardenPea, "-s", command[2].str(), "-n", "30"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string results = run.out.substr(run.out.find("Experimental Results\n") + 21);
  std::string windowResults;
  for (const std::string& line : listed) windowResults += line + "\n";
  EXPECT_EQ(results, windowResults);

  std::string nextGenerationSeed;
  ModalWatcher watcher(
      [&nextGenerationSeed](QWidget* modal) {
        for (QLabel* label : modal->findChildren<QLabel*>()) {
          if (label->property("controlId").toInt() == kNextSeedLabel) {
            nextGenerationSeed = label->text().toStdString();
          }
        }
        QTest::keyClick(modal, Qt::Key_Escape);
      },
      dialog.Window());
  ASSERT_TRUE(Choose(kNextGenerationMenuText));
  for (int i = 0; i < 200 && !watcher.Seen(); ++i) QTest::qWait(10);
  EXPECT_EQ(nextGenerationSeed, LatestRunSeedText(Simulation::Instance()));
  EXPECT_NE(summary.find(nextGenerationSeed), std::string::npos) << summary;
}

// The class worksheet walks a student through the window: every menu entry it names is in the menu,
// and every data file it names that the student does not write comes with the program.
TEST_F(SystemMenuEntryTest, TheWorksheetNamesOnlyTheMenusEntriesAndTheShippedFiles) {
  const std::string worksheet = TempFolder::Read(TOLVANE_EXAMPLES_DIR "/dihybrid_worksheet.md");
  std::vector<std::string> entries;
  for (const toolkit::SystemMenu::Entry& entry : dialog.GetSystemMenu()->Entries()) {
    std::string shown = entry.text;
    std::erase(shown, '&');
    entries.push_back(shown);
  }
  int named = 0;
  const std::regex entry(R"(\*\*([A-Z][A-Za-z ]+\.\.\.)\*\*)");
  for (auto it = std::sregex_iterator(worksheet.begin(), worksheet.end(), entry);
       it != std::sregex_iterator(); ++it, ++named) {
    EXPECT_NE(std::find(entries.begin(), entries.end(), (*it)[1].str()), entries.end()) << (*it)[1];
  }
  EXPECT_GE(named, 4);
  const std::regex file(R"(`([a-z_0-9]+\.txt)`)");
  for (auto it = std::sregex_iterator(worksheet.begin(), worksheet.end(), file); it != std::sregex_iterator();
       ++it) {
    const std::string name = (*it)[1];
    if (name == "f2.txt" || name == "testcross.txt") continue;  // what the student writes
    EXPECT_TRUE(std::filesystem::exists(TOLVANE_EXAMPLES_DIR "/" + name)) << name;
  }
}

TEST(InstalledFiles, AreFoundInstalledInTheWindowsFolderOrInTheSourceTreeOfTheBuild) {
  namespace fs = std::filesystem;
  const fs::path root = fs::temp_directory_path() / ("tolvane-installed-" + std::to_string(::getpid()));
  const fs::path bin = root / "prefix/bin";
  const fs::path installed = root / "prefix/share/tolvane/examples";
  const fs::path windows = root / "Tolvane";
  const fs::path build = root / "source/build";
  for (const fs::path& folder :
       {bin, installed, windows / "examples", build / "src/ui", root / "source/examples"})
    fs::create_directories(folder);
  const auto found = [&](const fs::path& exe, const fs::path& buildFolder) {
    return InstalledFile(exe.string(), buildFolder.string(), (root / "source").string(), "examples");
  };
  EXPECT_EQ(Canonical(found(bin, build)), Canonical(installed.string()));
  EXPECT_EQ(Canonical(found(windows, build)), Canonical((windows / "examples").string()));
  EXPECT_EQ(Canonical(found(build / "src/ui", build)), Canonical((root / "source/examples").string()));
  // Outside its build, the program knows nothing of the source tree.
  EXPECT_EQ(found(root / "elsewhere", build), "");
  EXPECT_EQ(found(root / "source/build-other", build), "");
  fs::remove_all(root);
}

}  // namespace
}  // namespace tolvane::testing
