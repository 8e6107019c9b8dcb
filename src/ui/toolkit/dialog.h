// A modal dialog built from a template, with a command table in place of a message map, controls
// bound by id, message boxes and a stand-in system menu. It knows nothing of the program it serves.
//
// Its life: construct it from a template; Create builds the window and its controls and runs
// InitializeDialog (which binds the controls); RunModal shows it and returns the value given to
// EndDialog. The default push button (kOkId) ends it with kOkId, Esc and the close box with kCancelId,
// unless a derived class answers those commands itself.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ui/toolkit/dialog_template.h"
#include "ui/toolkit/dialog_units.h"
#include "ui/toolkit/message_box.h"
#include "ui/toolkit/resources.h"
#include "ui/toolkit/system_menu.h"

class QDialog;
class QWidget;

namespace tolvane::toolkit {

class EditControl;
class ListBoxControl;
class DialogWindow;

struct ScreenPoint {
  int x = 0;
  int y = 0;
};

class Dialog {
 public:
  explicit Dialog(DialogTemplate dialogTemplate);
  virtual ~Dialog();
  Dialog(const Dialog&) = delete;
  Dialog& operator=(const Dialog&) = delete;

  // Builds the window (placed over `owner` when one is given) and runs InitializeDialog; when that
  // returns true, the first control with a tab stop takes the focus when the window shows. Does
  // nothing once the window exists.
  void Create(QWidget* owner = nullptr);
  // Creates the window over the active modal window, if it does not exist yet, and runs it modally.
  // Returns the value given to EndDialog.
  int RunModal();
  void EndDialog(int result);

  // Delivers a command as a click on control `id` does.
  void SendCommand(int id);
  // Delivers a system command as a choice in the system menu does.
  void SendSystemCommand(unsigned command, ScreenPoint cursor = {});
  // Opens the stand-in system menu at `at` (screen pixels) and returns at once; a chosen entry arrives
  // as a system command.
  void OpenSystemMenu(ScreenPoint at);

  QDialog* Window() const;
  // The first control of the template with this id; none before Create or for an unknown id.
  QWidget* Control(int id) const;
  const DialogTemplate& Template() const { return dialogTemplate; }
  BaseUnits Units() const { return units; }

  SystemMenu* GetSystemMenu() { return &systemMenu; }
  // A window has one icon; the big one stands for it, the small one where no big one is set.
  void SetIcon(const Icon& icon, bool bigIcon);
  Icon GetIcon(bool bigIcon) const { return bigIcon ? big : small; }

  MessageAnswer ShowMessageBox(std::string text, std::string caption, MessageIcon icon,
                               MessageButtons buttons = MessageButtons::Ok);

 protected:
  // Runs once the window and its controls exist, before it shows. Binds the controls. True: the
  // focus goes to the first control with a tab stop.
  virtual bool InitializeDialog();
  virtual void BindControls() {}
  // Answers a command; true when it was answered. The base ends the dialog for kOkId and kCancelId.
  virtual bool OnCommand(int id);
  // The base carries out the standard system commands: kCloseCommand closes the window.
  virtual void OnSystemCommand(unsigned command, ScreenPoint cursor);

  // Binds a control object to the control `id`, which must be of the matching kind.
  void BindControl(int id, EditControl& edit);
  void BindControl(int id, ListBoxControl& list);

 private:
  void BuildControls();
  void SetInitialFocus();

  DialogTemplate dialogTemplate;
  SystemMenu systemMenu;
  Icon big;
  Icon small;
  BaseUnits units;
  std::unique_ptr<DialogWindow> window;
  std::vector<std::pair<int, QWidget*>> controls;  // template order; the window owns the widgets
};

}  // namespace tolvane::toolkit
