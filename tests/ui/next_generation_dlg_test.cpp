// The Next Generation dialog, reached from the main dialog's system menu and driven as a user drives it:
// keys sent to the focused control, clicks at points of the window that Qt resolves to a control.
#include "ui/next_generation_dlg.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/temp_file.h"
#include "ui/tolvane_dlg_fixture.h"

namespace tolvane::testing {
namespace {

const std::string kDihybrid = TOLVANE_EXAMPLES_DIR "/pea_seed_dihybrid.txt";

template <class Widget>
Widget* Named(QWidget* window, const char* accessibleName) {
  for (Widget* widget : window->findChildren<Widget*>()) {
    if (widget->accessibleName() == QString::fromUtf8(accessibleName)) return widget;
  }
  ADD_FAILURE() << "no control named " << accessibleName;
  return nullptr;
}

QPushButton* ButtonOf(QWidget* window, const char* text) {
  QPushButton* button = ButtonWithText(window, QString::fromUtf8(text));
  if (button == nullptr) ADD_FAILURE() << "no button " << text;
  return button;
}

// Clicks line `row` of a list where it shows.
void ClickLine(QListWidget* list, int row) {
  list->scrollToItem(list->item(row));
  const QPoint inViewport = list->visualItemRect(list->item(row)).center();
  QWidget* window = list->window();
  EXPECT_EQ(ClickAt(window, list->viewport()->mapTo(window, inViewport)), list->viewport());
}

void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWidget* focused = QApplication::focusWidget();
  ASSERT_NE(focused, nullptr);
  QTest::keyClick(focused, static_cast<Qt::Key>(key), modifiers);
}

void KeyText(const std::string& text) {
  QWidget* focused = QApplication::focusWidget();
  ASSERT_NE(focused, nullptr);
  QTest::keyClicks(focused, QString::fromStdString(text));
}

std::string FirstLine(const std::string& file) {
  const std::string text = TempFolder::Read(file);
  return text.substr(0, text.find('\n'));
}

class NextGenerationDlgTest : public TolvaneDlgTest {
 protected:
  // Opens the system menu with Alt+Space and chooses Next Generation by its access key; `inDialog`
  // drives the dialog that opens. False when no dialog opened.
  bool OpenNextGeneration(const std::function<void(QWidget*)>& inDialog) {
    Activate();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space, Qt::AltModifier);
    QMenu* menu = VisibleMenuOf(dialog.Window());
    EXPECT_NE(menu, nullptr);
    if (menu == nullptr) return false;
    ModalWatcher watcher([&](QWidget* modal) {
      title = modal->windowTitle().toStdString();
      inDialog(modal);
      if (modal->isVisible()) ButtonOf(modal, "Cancel")->click();
    });
    QTest::keyClick(menu, Qt::Key_N);
    QTest::qWait(50);
    Activate();
    return watcher.Seen();
  }

  // The main dialog as the active window, with the focus where it was or on the Data File box.
  void Activate() {
    QApplication::setActiveWindow(dialog.Window());
    if (QApplication::focusWidget() == nullptr) Edit(kDataFileEdit)->setFocus();
    ASSERT_NE(QApplication::focusWidget(), nullptr);
  }

  // Loads the data file and breeds `count` offspring by keyboard, as the main dialog's tab order goes.
  void LoadAndRunByKeyboard(const std::string& dataFile, const std::string& count) {
    Activate();
    Edit(kDataFileEdit)->setFocus();
    Edit(kDataFileEdit)->clear();
    KeyText(dataFile);
    Key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), Button(kInitializeSimulationButton));
    Key(Qt::Key_Space);
    Edit(kOffspringCountEdit)->setFocus();
    Edit(kOffspringCountEdit)->clear();
    KeyText(count);
    Key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), Button(kRunExperimentButton));
    Key(Qt::Key_Space);
  }

  const TempFolder folder;
  std::string title;
};

TEST_F(NextGenerationDlgTest, WithoutARunTheEntrySaysWhatToDoFirst) {
  const auto noDialog = [](QWidget*) { ADD_FAILURE() << "a dialog opened"; };
  EXPECT_FALSE(OpenNextGeneration(noDialog));
  Load(kDihybrid);
  EXPECT_FALSE(OpenNextGeneration(noDialog));
  EXPECT_EQ(Captions(), (std::vector<std::string>{"No Offspring", "No Offspring"}));
  EXPECT_EQ(messages.shown[0].text, "You must run an experiment before breeding the next generation.");
  // Breeding again after a load of another file forgets the strands of the earlier run.
  Run("5");
  Load(TOLVANE_EXAMPLES_DIR "/garden_pea.txt");
  EXPECT_FALSE(OpenNextGeneration(noDialog));
  EXPECT_EQ(Captions().size(), 3u);
}

TEST_F(NextGenerationDlgTest, AnF1CrossedWithItselfGivesTheF2ByKeyboard) {
  const std::string f2 = (folder.path() / "f2.txt").string();
  LoadAndRunByKeyboard(kDihybrid, "10");
  ASSERT_EQ(Simulation::Instance().offspring.size(), 10u);
  // The seed that bred these offspring: Write and Load seeds the new load anew, with the time.
  const unsigned bredWith = Simulation::Instance().seed;
  std::vector<bool> crossed;
  for (const OffspringView child : Simulation::Instance().offspring) crossed.push_back(child.crossover);

  std::vector<std::string> lines1;
  std::vector<std::string> lines2;
  ASSERT_TRUE(OpenNextGeneration([&](QWidget* modal) {
    auto* list1 = Named<QListWidget>(modal, "Parent 1");
    auto* list2 = Named<QListWidget>(modal, "Parent 2");
    for (int row = 0; row < list1->count(); ++row) lines1.push_back(list1->item(row)->text().toStdString());
    for (int row = 0; row < list2->count(); ++row) lines2.push_back(list2->item(row)->text().toStdString());
    // The focus starts on parent 1's list, at offspring 1; offspring 2 is parent 2.
    EXPECT_EQ(QApplication::focusWidget(), list1);
    EXPECT_EQ(list1->currentRow(), 2);
    EXPECT_EQ(list2->currentRow(), 4);
    Key(Qt::Key_Down);  // offspring 2
    Key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), list2);
    Key(Qt::Key_Down);  // offspring 3
    Key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Named<QLineEdit>(modal, "New Data File"));
    KeyText(f2);
    Key(Qt::Key_Return);  // Write and Load, the default button
    EXPECT_FALSE(modal->isVisible());
  }));
  EXPECT_EQ(title, "Next Generation");

  ASSERT_EQ(lines1.size(), 12u);
  EXPECT_EQ(lines1[0], "Parent 1");
  EXPECT_EQ(lines1[1], "Parent 2");
  // The window seeds with the time, and a gene of chance 0 still crosses over once in 10000 rolls:
  // a line may end with the crossover mark.
  EXPECT_EQ(lines1[2].rfind("1: Ss Yy", 0), 0u) << lines1[2];
  ASSERT_EQ(lines2.size(), 13u);
  EXPECT_EQ(lines2[2], "Tester");
  EXPECT_EQ(lines2[12].rfind("10: Ss Yy", 0), 0u) << lines2[12];
  for (std::size_t n = 1; n <= 10; ++n) {
    EXPECT_EQ(lines1[n + 1], std::to_string(n) + ": Ss Yy" + (crossed[n - 1] ? "  (crossover)" : ""));
  }

  // Loaded at once, as Initialize Simulation loads a file, with the new file's name in the Data File box.
  EXPECT_EQ(FirstLine(f2), "<!-- Cross of offspring 2 x offspring 3, bred with seed " +
                               std::to_string(bredWith) + " from pea_seed_dihybrid.txt -->");
  EXPECT_EQ(Text(kDataFileEdit), f2);
  EXPECT_EQ(Text(kScientificNameEdit), "Pisum sativum");
  EXPECT_EQ(ListLines(kParent1List)[0], "Ss - Heterozygous Dominant - Seed shape = Smooth");
  EXPECT_EQ(ListLines(kParent2List)[1], "Yy - Heterozygous Dominant - Seed color = Yellow");
  EXPECT_TRUE(ListLines(kResultsList).empty());
  EXPECT_TRUE(messages.shown.empty());

  // The F2, bred from the new file: every genotype one of the nine of two heterozygous parents (the
  // window seeds with the time, so which ones is left open).
  LoadAndRunByKeyboard(f2, "200");
  ASSERT_EQ(Simulation::Instance().offspring.size(), 200u);
  const std::set<std::string> nine = {"SS YY", "SS Yy", "SS yy", "Ss YY", "Ss Yy",
                                      "Ss yy", "ss YY", "ss Yy", "ss yy"};
  std::set<std::string> genotypes;
  for (const OffspringView child : Simulation::Instance().offspring) genotypes.emplace(child.genotype);
  for (const std::string& genotype : genotypes) EXPECT_EQ(nine.count(genotype), 1u) << genotype;
  EXPECT_FALSE(ListLines(kResultsList).empty());
}

TEST_F(NextGenerationDlgTest, ClicksChooseAnOffspringAndTheTester) {
  const std::string testCross = (folder.path() / "test cross.txt").string();
  Load(kDihybrid);
  Run("4");
  ASSERT_TRUE(OpenNextGeneration([&](QWidget* modal) {
    ClickLine(Named<QListWidget>(modal, "Parent 1"), 5);  // offspring 4
    ClickLine(Named<QListWidget>(modal, "Parent 2"), 2);  // the tester
    QLineEdit* edit = Named<QLineEdit>(modal, "New Data File");
    EXPECT_EQ(ClickAtCentreOf(edit), edit);
    QTest::keyClicks(edit, QString::fromStdString(testCross));
    QPushButton* write = ButtonOf(modal, "Write and Load");
    EXPECT_EQ(ClickAtCentreOf(write), write);
  }));
  EXPECT_EQ(Text(kDataFileEdit), testCross);
  EXPECT_EQ(ListLines(kParent2List),
            (std::vector<std::string>{"ss - Homozygous Recessive - Seed shape = Wrinkled",
                                      "yy - Homozygous Recessive - Seed color = Green"}));
  EXPECT_NE(FirstLine(testCross).find("offspring 4 x tester"), std::string::npos);
}

TEST_F(NextGenerationDlgTest, RefusesTheLoadedFileAndAsksBeforeReplacingAnother) {
  const std::string data = folder.Write("data.txt", TempFolder::Read(kDihybrid));
  const std::string earlier = folder.Write("earlier.txt", "an earlier file\n");
  Load(data);
  Run("3");
  const std::vector<std::string> resultsBefore = ListLines(kResultsList);
  for (auto answer : {toolkit::MessageAnswer::Ok, toolkit::MessageAnswer::Ok, toolkit::MessageAnswer::No})
    messages.Answer(answer);
  ASSERT_TRUE(OpenNextGeneration([&](QWidget* modal) {
    QLineEdit* edit = Named<QLineEdit>(modal, "New Data File");
    QPushButton* write = ButtonOf(modal, "Write and Load");
    for (const std::string& name : {std::string(), (folder.path() / "." / "data.txt").string(), earlier}) {
      edit->clear();
      QTest::keyClicks(edit, QString::fromStdString(name));
      ClickAtCentreOf(write);
      EXPECT_TRUE(modal->isVisible()) << name;
    }
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_FALSE(modal->isVisible());
  }));
  EXPECT_EQ(Captions(), (std::vector<std::string>{"Invalid File Name", "Invalid File Name", "File Exists"}));
  EXPECT_EQ(messages.shown[1].text,
            "The new data file cannot replace the loaded data file. Enter another name.");
  EXPECT_EQ(TempFolder::Read(earlier), "an earlier file\n");
  EXPECT_EQ(TempFolder::Read(data), TempFolder::Read(kDihybrid));
  // Cancelled: the main dialog is as it was.
  EXPECT_EQ(Text(kDataFileEdit), data);
  EXPECT_EQ(ListLines(kResultsList), resultsBefore);
  EXPECT_EQ(Simulation::Instance().offspring.size(), 3u);
}

TEST_F(NextGenerationDlgTest, RefusesANameThatIsNoPlainFileSinceItIsLoadedBack) {
  // Write and Load reads the new file again: a device would load something else (or nothing), a folder
  // nothing at all; the dialog stays and the run is kept.
  Load(kDihybrid);
  Run("3");
  const std::vector<std::string> resultsBefore = ListLines(kResultsList);
  std::vector<std::string> names = {folder.path().string()};
  if (std::filesystem::exists("/dev/null")) names.emplace_back("/dev/null");
  ASSERT_TRUE(OpenNextGeneration([&](QWidget* modal) {
    QLineEdit* edit = Named<QLineEdit>(modal, "New Data File");
    for (const std::string& name : names) {
      edit->clear();
      QTest::keyClicks(edit, QString::fromStdString(name));
      ClickAtCentreOf(ButtonOf(modal, "Write and Load"));
      EXPECT_TRUE(modal->isVisible()) << name;
    }
  }));
  EXPECT_EQ(Captions(), std::vector<std::string>(names.size(), "Invalid File Name"));
  for (const auto& shown : messages.shown) {
    EXPECT_EQ(shown.text,
              "The new data file must be a plain file, which is loaded at once. Enter another name.");
  }
  EXPECT_EQ(Text(kDataFileEdit), kDihybrid);
  EXPECT_EQ(ListLines(kResultsList), resultsBefore);
  EXPECT_EQ(Simulation::Instance().offspring.size(), 3u);
}

TEST_F(NextGenerationDlgTest, ACrossThatWouldNotReadBackIsRefusedWithItsReason) {
  // A trait name may be a tag's text; written back, its line would read as that tag.
  std::string text = TempFolder::Read(kDihybrid);
  const std::string trait = "<GENE_TRAIT>\nSeed shape\n";
  text.replace(text.find(trait), trait.size(), "<GENE_TRAIT>\n<STRAND1>\n");
  const std::string data = folder.Write("tagged.txt", text);
  const std::string next = (folder.path() / "next.txt").string();
  Load(data);
  Run("2");
  ASSERT_TRUE(OpenNextGeneration([&](QWidget* modal) {
    QLineEdit* edit = Named<QLineEdit>(modal, "New Data File");
    QTest::keyClicks(edit, QString::fromStdString(next));
    ClickAtCentreOf(ButtonOf(modal, "Write and Load"));
    EXPECT_TRUE(modal->isVisible());
  }));
  ASSERT_EQ(Captions(), std::vector<std::string>{"Data File Refused"});
  EXPECT_EQ(messages.shown[0].text.rfind(
                "These parents cannot be written as a data file:\nGene 1: the trait name", 0),
            0u)
      << messages.shown[0].text;
  EXPECT_FALSE(std::filesystem::exists(next));
  EXPECT_EQ(Text(kDataFileEdit), data);
}

TEST_F(NextGenerationDlgTest, ARefusalQuotesALatin1SymbolAsTheDialogShowsEngineTexts) {
  // Both genes' recessive symbol is the Latin-1 byte of e acute: read back, the tester's strand 1 at
  // seed color would name seed shape.
  std::string text = TempFolder::Read(kDihybrid);
  const std::pair<std::string, std::string> edits[] = {
      {"<RECESSIVE_SYMBOL>\ns\n", "<RECESSIVE_SYMBOL>\n\xE9\n"},
      {"<RECESSIVE_SYMBOL>\ny\n", "<RECESSIVE_SYMBOL>\n\xE9\n"},
      {"<STRAND1>\ns\n<STRAND2>\ns\n", "<STRAND1>\nS\n<STRAND2>\n\xE9\n"},
      {"<STRAND1>\ny\n<STRAND2>\ny\n", "<STRAND1>\nY\n<STRAND2>\n\xE9\n"},
  };
  for (const auto& [from, to] : edits) text.replace(text.find(from), from.size(), to);
  const std::string data = folder.Write("latin1.txt", text);
  const std::string next = (folder.path() / "next.txt").string();
  Load(data);
  Run("2");
  ASSERT_TRUE(messages.shown.empty());
  ASSERT_TRUE(OpenNextGeneration([&](QWidget* modal) {
    ClickLine(Named<QListWidget>(modal, "Parent 1"), 0);  // parent 1
    ClickLine(Named<QListWidget>(modal, "Parent 2"), 2);  // the tester
    QLineEdit* edit = Named<QLineEdit>(modal, "New Data File");
    EXPECT_EQ(ClickAtCentreOf(edit), edit);
    QTest::keyClicks(edit, QString::fromStdString(next));
    ClickAtCentreOf(ButtonOf(modal, "Write and Load"));
    EXPECT_TRUE(modal->isVisible());
  }));
  ASSERT_EQ(Captions(), std::vector<std::string>{"Data File Refused"});
  EXPECT_EQ(messages.shown[0].text,
            "These parents cannot be written as a data file:\nParent 2, chromosome 2, gene 1: the strand-1 "
            "allele '\u00e9' would not name this gene when read.");
  EXPECT_FALSE(std::filesystem::exists(next));
}

TEST_F(NextGenerationDlgTest, YesReplacesAnEarlierFile) {
  const std::string earlier = folder.Write("earlier.txt", "an earlier file\n");
  Load(kDihybrid);
  Run("2");
  messages.Answer(toolkit::MessageAnswer::Yes);
  ASSERT_TRUE(OpenNextGeneration([&](QWidget* modal) {
    QLineEdit* edit = Named<QLineEdit>(modal, "New Data File");
    QTest::keyClicks(edit, QString::fromStdString(earlier));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_FALSE(modal->isVisible());
  }));
  EXPECT_EQ(Captions(), std::vector<std::string>{"File Exists"});
  EXPECT_EQ(FirstLine(earlier).rfind("<!-- Cross of offspring 1 x offspring 2", 0), 0u);
  EXPECT_EQ(Text(kDataFileEdit), earlier);
}

TEST_F(NextGenerationDlgTest, EveryControlHasAnAccessibleNameAndATabStopInOrder) {
  Load(kDihybrid);
  Run("2");
  ASSERT_TRUE(OpenNextGeneration([&](QWidget* modal) {
    std::vector<QWidget*> order;
    QWidget* at = QApplication::focusWidget();
    for (int step = 0; step < 4 && at != nullptr; ++step) {
      order.push_back(at);
      Key(Qt::Key_Tab);
      at = QApplication::focusWidget();
    }
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(order[0], Named<QListWidget>(modal, "Parent 1"));
    EXPECT_EQ(order[1], Named<QListWidget>(modal, "Parent 2"));
    EXPECT_EQ(order[2], Named<QLineEdit>(modal, "New Data File"));
    EXPECT_EQ(order[3], ButtonOf(modal, "Write and Load"));
    EXPECT_EQ(at, ButtonOf(modal, "Cancel"));
    Key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), order[0]);  // round again
  }));
}

}  // namespace
}  // namespace tolvane::testing
