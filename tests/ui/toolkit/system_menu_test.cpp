/*
 * Checks the model of a window's system menu, a list of entries with text, command and separator
 * flag, without opening any window. A menu starts with Close. The program's entries follow in the
 * order they were added, and the About block stays at the end whenever it is set. The access keys
 * bind the tests together: each entry needs one, no two may share one, and a text that breaks this
 * is refused with std::logic_error.
 */
#include "ui/toolkit/system_menu.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace tolvane::toolkit {
namespace {

// The menu as text: "-" for a separator, otherwise "text=command".
std::vector<std::string> Shown(const SystemMenu& menu) {
  std::vector<std::string> shown;
  for (const SystemMenu::Entry& entry : menu.Entries()) {
    shown.push_back(entry.separator ? "-" : entry.text + "=" + std::to_string(entry.command));
  }
  return shown;
}

TEST(SystemMenuTest, HoldsCloseAndEndsWithTheAboutBlock) {
  SystemMenu menu;
  // A new menu holds Close without any separator. The separator comes with the block that needs
  // it.
  EXPECT_EQ(Shown(menu), (std::vector<std::string>{"&Close=61536"}));
  menu.SetAboutEntry("&About Tolvane...");
  EXPECT_EQ(Shown(menu), (std::vector<std::string>{"&Close=61536", "-", "&About Tolvane...=16"}));
}

TEST(SystemMenuTest, AddedEntriesTakeThirtyTwoFortyEightSixtyFourAndStandAboveTheAboutBlock) {
  // Both orders must give the same menu: entries added after About still go above its separator.
  for (bool aboutFirst : {true, false}) {
    SystemMenu menu;
    if (aboutFirst) menu.SetAboutEntry("&About Tolvane...");
    // Commands start at 32 and go up by 16, leaving 16 to About.
    EXPECT_EQ(menu.AddEntry("&Next Generation..."), 32u);
    EXPECT_EQ(menu.AddEntry("&Statistics..."), 48u);
    EXPECT_EQ(menu.AddEntry("Check &Data File..."), 64u);
    if (!aboutFirst) menu.SetAboutEntry("&About Tolvane...");
    EXPECT_EQ(Shown(menu),
              (std::vector<std::string>{"&Close=61536", "-", "&Next Generation...=32", "&Statistics...=48",
                                        "Check &Data File...=64", "-", "&About Tolvane...=16"}))
        << (aboutFirst ? "About set first" : "About set last");
  }
}

TEST(SystemMenuTest, NoAddedCommandMasksToAboutOrToAStandardCommand) {
  SystemMenu menu;
  menu.SetAboutEntry("&About Tolvane...");
  // The letters a and c are left out because About and Close hold them. The other 24 letters and
  // the 10 digits give 34 entries, each with its own key.
  const std::string keys = "bdefghijklmnopqrstuvwxyz0123456789";
  for (char key : keys) {
    const unsigned command = menu.AddEntry(std::string("&") + key + " entry");
    EXPECT_NE(command & kSystemCommandMask, kAboutCommand) << command;
    // The mask must take nothing away from a command, or a handler that compares masked values
    // would miss the entry.
    EXPECT_EQ(command & ~kSystemCommandMask, 0u) << command;
    EXPECT_LT(command, kFirstStandardCommand) << command;
  }
}

TEST(SystemMenuTest, AnEntryWithoutAnAccessKeyOrWithOneTakenIsRefused) {
  SystemMenu menu;
  menu.SetAboutEntry("&About Tolvane...");
  menu.AddEntry("&Statistics...");
  const char* refused[] = {
      "Statistics",         // no access key
      "Salt && Pepper",     // a shown ampersand marks none
      "&Close the others",  // Close has C
      "&close again",       // in either case
      "&Another About",     // About has A
      "&Summary",           // Statistics has S
  };
  for (const char* text : refused) {
    EXPECT_THROW(menu.AddEntry(text), std::logic_error) << text;
  }
  EXPECT_EQ(menu.AddEntry("Salt && &Pepper"), 48u);  // the refused ones took no command
  // Close, a separator, Statistics, the Pepper entry, a separator and About: nothing of the
  // refused texts stayed behind.
  EXPECT_EQ(menu.Entries().size(), 6u);

  // The rule works the other way round too: an entry added early can hold the key that About
  // needs.
  SystemMenu early;
  early.AddEntry("&Answers...");
  EXPECT_THROW(early.SetAboutEntry("&About Tolvane..."), std::logic_error);
}

// As the window system's ModifyMenu: the entry keeps its place and its command, and its new text keeps
// the rules of the first.
TEST(SystemMenuTest, AnEntrysTextChangesInItsPlaceUnderTheSameRules) {
  SystemMenu menu;
  menu.SetAboutEntry("&About Tolvane...");
  menu.AddEntry("&Statistics...");
  const unsigned check = menu.AddEntry("Check &Data File...");
  menu.AddEntry("&Open Data File...");
  menu.SetEntryText(check, "Check &Data File (2 errors)...");
  menu.SetEntryText(check, "Check &Data File (2 errors)...");  // its own key is no clash
  EXPECT_EQ(Shown(menu), (std::vector<std::string>{"&Close=61536", "-", "&Statistics...=32",
                                                   "Check &Data File (2 errors)...=48",
                                                   "&Open Data File...=64", "-", "&About Tolvane...=16"}));
  EXPECT_THROW(menu.SetEntryText(check, "Check Data File"), std::logic_error);  // no access key
  // Moving the key from D to F is allowed, since no other entry has F.
  EXPECT_NO_THROW(menu.SetEntryText(check, "Check Data &File..."));
  EXPECT_THROW(menu.SetEntryText(check, "&Open it"), std::logic_error);       // Open's
  EXPECT_THROW(menu.SetEntryText(check, "&About it"), std::logic_error);      // About's
  EXPECT_THROW(menu.SetEntryText(kAboutCommand, "&Bout"), std::logic_error);  // not the program's
  EXPECT_THROW(menu.SetEntryText(kCloseCommand, "&Shut"), std::logic_error);  // not the program's
  // The three entries hold 32, 48 and 64, so 80 is the next command and belongs to no entry yet.
  EXPECT_THROW(menu.SetEntryText(80, "&Nothing there"), std::logic_error);    // no such entry
}

// The key comes back in lower case, which lets a clash be found in either case. A doubled
// ampersand is passed over as a pair, so "A && B &c" gives c, and an ampersand at the very end
// gives no key. A character of several bytes is returned whole, as the two bytes C3 BC show.
TEST(SystemMenuTest, TheAccessKeyIsTheCharacterAfterASingleAmpersand) {
  const std::pair<const char*, const char*> cases[] = {
      {"&About Tolvane...", "a"}, {"Check &Data File...", "d"}, {"A && B &c", "c"}, {"&&", ""},
      {"trailing &", ""},         {"Gr&\xC3\xBCn", "\xC3\xBC"},
  };
  for (const auto& [text, key] : cases) {
    EXPECT_EQ(AccessKeyOf(text), key) << text;
  }
}

}  // namespace
}  // namespace tolvane::toolkit
