// A modal dialog built from a template, with handlers registered by control id, controls bound by id,
// message boxes and a stand-in system menu. It knows nothing of the program it serves.
//
// Its life: construct it from a template and register the handlers of its push buttons (OnClicked);
// Create builds the window and its controls and runs InitializeDialog (which binds the controls and is
// the place to add system menu entries); RunModal shows it and returns the value given to EndDialog.
// The default push button (kOkId) ends it with kOkId, Esc and the close box with kCancelId, unless a
// handler is registered for those ids.
//
// The window keeps the template's size where the screen's available area holds it. Where it does not
// (a small screen, a large scale factor), the window takes what the area allows and the template's
// client area scrolls inside it, laid out as the template says.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QMenu>
#include <QPointer>

#include "ui/toolkit/dialog_template.h"
#include "ui/toolkit/dialog_units.h"
#include "ui/toolkit/message_box.h"
#include "ui/toolkit/resources.h"
#include "ui/toolkit/system_menu.h"

class QDialog;
class QScreen;
class QScrollArea;
class QWidget;

namespace tolvane::toolkit {

class EditControl;
class ListBoxControl;
class ListViewControl;
class StaticControl;
class DialogWindow;

struct ScreenPoint {
  int x = 0;
  int y = 0;
};

class Dialog {
 public:
  using Handler = std::function<void()>;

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
  // Delivers the change of list view `id`'s current row as the view does.
  void SendSelectionChanged(int id);
  // Delivers a system command as a choice in the system menu does.
  void SendSystemCommand(unsigned command, ScreenPoint cursor = {});
  // Opens the stand-in system menu at `at` (screen pixels) and returns at once; a chosen entry arrives
  // as a system command.
  void OpenSystemMenu(ScreenPoint at);

  QDialog* Window() const;
  // The widget that holds the controls at the template's client size; it scrolls inside the window
  // where the window is smaller.
  QWidget* Client() const;
  QScrollArea* ScrollArea() const;
  // The first control of the template with this id; none before Create or for an unknown id.
  QWidget* Control(int id) const;
  const DialogTemplate& Template() const { return dialogTemplate_; }
  BaseUnits Units() const { return units_; }

  SystemMenu* GetSystemMenu() { return &systemMenu_; }
  // A window has one icon; the big one stands for it, the small one where no big one is set.
  void SetIcon(const Icon& icon, bool bigIcon);
  Icon GetIcon(bool bigIcon) const { return bigIcon ? big_ : small_; }

  MessageAnswer ShowMessageBox(std::string text, std::string caption, MessageIcon icon,
                               MessageButtons buttons = MessageButtons::Ok);

 protected:
  // Runs once the window and its controls exist, before it shows. Binds the controls. True: the
  // focus goes to the first control with a tab stop.
  virtual bool InitializeDialog();
  virtual void BindControls() {}
  // The base runs the handler of an entry added with AddSystemMenuEntry and carries out the standard
  // system commands: kCloseCommand closes the window.
  virtual void OnSystemCommand(unsigned command, ScreenPoint cursor);

  // Runs `handler` when push button `id` is clicked (or the command `id` is sent); one handler an id,
  // the last registered wins.
  void OnClicked(int id, Handler handler);
  // Runs `handler` when the current row of list view `id` changes, whether by the mouse, the keyboard
  // or the program; one handler an id, the last registered wins.
  void OnSelectionChanged(int id, Handler handler);
  // Adds an entry of the dialog's own to the system menu, above the About block (see system_menu.h for
  // the rules its text must keep), with the handler it runs when chosen; returns its command.
  unsigned AddSystemMenuEntry(std::string text, Handler handler);
  // Gives an entry added with AddSystemMenuEntry a new text, which keeps the rules of its first
  // (SystemMenu::SetEntryText); the menu shows it the next time it opens.
  void SetSystemMenuEntryText(unsigned command, std::string text);

  // Binds a control object to the control `id`, which must be of the matching kind.
  void BindControl(int id, EditControl& edit);
  void BindControl(int id, ListBoxControl& list);
  void BindControl(int id, ListViewControl& view);
  void BindControl(int id, StaticControl& label);

 private:
  friend class DialogWindow;

  void BuildControls();
  void AddSystemMenuKeys();
  // At the window's top left, as the window system's menu opens from the keyboard.
  void OpenSystemMenuFromKeyboard();
  void SetInitialFocus();
  // Sizes the window for the available area of `screen`: the template's size where it fits.
  void FitToScreen(const QScreen* screen);

  DialogTemplate dialogTemplate_;
  SystemMenu systemMenu_;
  std::map<int, Handler> clickHandlers_;
  std::map<int, Handler> selectionHandlers_;
  std::map<unsigned, Handler> systemMenuHandlers_;
  Icon big_;
  Icon small_;
  BaseUnits units_;
  std::unique_ptr<DialogWindow> window_;
  QScrollArea* scrollArea_ = nullptr;               // owned by the window
  QWidget* client_ = nullptr;                       // owned by the scroll area
  QPointer<QMenu> systemMenuShown_;                 // while it is open; owned by the window
  std::vector<std::pair<int, QWidget*>> controls_;  // template order; the client owns the widgets
};

}  // namespace tolvane::toolkit
