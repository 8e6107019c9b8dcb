#include "ui/toolkit/dialog.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDialog>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>
#include <QWindow>
#include <stdexcept>
#include <string>

#include "ui/toolkit/controls.h"

namespace tolvane::toolkit {

// The Qt window of a Dialog: hands Esc, the close box and the context menu to it.
class DialogWindow final : public QDialog {
 public:
  explicit DialogWindow(Dialog& owner) : dialog(owner) {}

  // Esc and the close box.
  void reject() override { dialog.SendCommand(kCancelId); }

  QPointer<QWidget> initialFocus;

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override {
    dialog.OpenSystemMenu(ScreenPoint{event->globalPos().x(), event->globalPos().y()});
  }

  void showEvent(QShowEvent* event) override {
    QDialog::showEvent(event);
    if (initialFocus) {
      initialFocus->setFocus(Qt::OtherFocusReason);
      initialFocus = nullptr;
    }
  }

 private:
  Dialog& dialog;
};

namespace {

// The parent window owns the widgets made here and deletes them with itself.
template <class Widget, class... Arguments>
Widget* AddChild(QWidget* parent, Arguments&&... arguments) {
  return new Widget(std::forward<Arguments>(arguments)..., parent);
}

bool Has(const ControlTemplate& control, ControlStyle style) { return (control.style & style) != 0; }

Qt::FocusPolicy FocusPolicyOf(const ControlTemplate& control) {
  return Has(control, kTabStop) ? Qt::StrongFocus : Qt::ClickFocus;
}

QWidget* MakeButton(Dialog& dialog, const ControlTemplate& control, QWidget* parent) {
  auto* button = AddChild<QPushButton>(parent, QString::fromStdString(control.text));
  button->setAutoDefault(true);
  button->setDefault(control.kind == ControlKind::DefaultPushButton);
  button->setFocusPolicy(FocusPolicyOf(control));
  button->setContextMenuPolicy(Qt::PreventContextMenu);
  const int id = control.id;
  QObject::connect(button, &QPushButton::clicked, button, [&dialog, id] { dialog.SendCommand(id); });
  return button;
}

QWidget* MakeLabel(const ControlTemplate& control, QWidget* parent) {
  auto* label = AddChild<QLabel>(parent, QString::fromStdString(control.text));
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setFocusPolicy(Qt::NoFocus);
  return label;
}

QWidget* MakeIcon(const ControlTemplate& control, QWidget* parent) {
  auto* label = AddChild<QLabel>(parent);
  label->setFocusPolicy(Qt::NoFocus);
  const Icon icon = LoadIconResource(control.iconResource);
  if (!icon.isNull()) {
    label->setPixmap(icon.pixmap(kStandardIconSize, kStandardIconSize));
  }
  return label;
}

// The frame's top line runs through the middle of the title, half a line below the box's top, so the
// controls the template places just below the top stay inside the frame.
QWidget* MakeGroupBox(const ControlTemplate& control, BaseUnits units, QWidget* parent) {
  auto* box = AddChild<QGroupBox>(parent, QString::fromStdString(control.text));
  box->setFocusPolicy(Qt::NoFocus);
  box->setStyleSheet(
      QStringLiteral("QGroupBox { border: 1px solid palette(mid); margin-top: %1px; }"
                     "QGroupBox::title { subcontrol-origin: margin; left: %2px; padding: 0 2px; }")
          .arg(units.y / 2)
          .arg(units.x));
  return box;
}

QWidget* MakeEdit(const ControlTemplate& control, QWidget* parent) {
  auto* edit = AddChild<QLineEdit>(parent);
  edit->setText(QString::fromStdString(control.text));
  edit->setFrame(Has(control, kBorder));
  edit->setFocusPolicy(FocusPolicyOf(control));
  return edit;
}

QWidget* MakeListBox(const ControlTemplate& control, QWidget* parent) {
  auto* list = AddChild<QListWidget>(parent);
  list->setFrameShape(Has(control, kBorder) ? QFrame::StyledPanel : QFrame::NoFrame);
  list->setVerticalScrollBarPolicy(Has(control, kVerticalScroll) ? Qt::ScrollBarAsNeeded
                                                                 : Qt::ScrollBarAlwaysOff);
  list->setHorizontalScrollBarPolicy(Has(control, kHorizontalScroll) ? Qt::ScrollBarAsNeeded
                                                                     : Qt::ScrollBarAlwaysOff);
  list->setTextElideMode(Qt::ElideNone);
  list->setWordWrap(false);
  list->setUniformItemSizes(true);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setFocusPolicy(FocusPolicyOf(control));
  list->setContextMenuPolicy(Qt::PreventContextMenu);
  return list;
}

QWidget* MakeControl(Dialog& dialog, const ControlTemplate& control, BaseUnits units, QWidget* parent) {
  switch (control.kind) {
    case ControlKind::PushButton:
    case ControlKind::DefaultPushButton:
      return MakeButton(dialog, control, parent);
    case ControlKind::GroupBox:
      return MakeGroupBox(control, units, parent);
    case ControlKind::Label:
      return MakeLabel(control, parent);
    case ControlKind::Edit:
      return MakeEdit(control, parent);
    case ControlKind::ListBox:
      return MakeListBox(control, parent);
    case ControlKind::Icon:
      return MakeIcon(control, parent);
  }
  throw std::logic_error("unknown control kind");
}

QRect PlacedRect(const ControlTemplate& control, BaseUnits units, const QWidget& widget) {
  QRect rect = PixelRect(control, units);
  if (control.kind == ControlKind::Icon) {
    const auto* label = static_cast<const QLabel*>(&widget);
    if (!label->pixmap().isNull()) {
      rect.setSize(QSize(kStandardIconSize, kStandardIconSize));  // an icon keeps its own size
    }
  }
  return rect;
}

template <class Widget>
Widget* BoundWidget(QWidget* control, int id) {
  auto* widget = qobject_cast<Widget*>(control);
  if (widget == nullptr) {
    throw std::logic_error("control " + std::to_string(id) + " is missing or of another kind");
  }
  return widget;
}

}  // namespace

Dialog::Dialog(DialogTemplate dialogTemplate) : dialogTemplate(std::move(dialogTemplate)) {}

Dialog::~Dialog() = default;

void Dialog::Create(QWidget* owner) {
  if (window) {
    return;
  }
  window = std::make_unique<DialogWindow>(*this);
  window->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                         Qt::MSWindowsFixedSizeDialogHint);
  window->setWindowTitle(QString::fromStdString(dialogTemplate.title));
  window->setFont(TemplateFont(dialogTemplate.font));
  units = BaseUnitsOf(window->font());
  window->setFixedSize(HorizontalPixels(dialogTemplate.width, units),
                       VerticalPixels(dialogTemplate.height, units));
  BuildControls();

  auto* systemMenuKey = AddChild<QShortcut>(window.get(), QKeySequence(Qt::ALT | Qt::Key_Space));
  systemMenuKey->setContext(Qt::WindowShortcut);
  QObject::connect(systemMenuKey, &QShortcut::activated, window.get(), [this] {
    const QPoint topLeft = window->frameGeometry().topLeft();
    OpenSystemMenu(ScreenPoint{topLeft.x(), topLeft.y()});
  });

  if (owner != nullptr) {
    // A modal box stands over its owner; no Qt parent, so the owner's font does not reach it.
    window->winId();
    if (owner->window()->windowHandle() != nullptr) {
      window->windowHandle()->setTransientParent(owner->window()->windowHandle());
    }
    const QRect over = owner->window()->frameGeometry();
    window->move(over.center() - QPoint(window->width() / 2, window->height() / 2));
  }

  if (InitializeDialog()) {
    SetInitialFocus();
  }
}

int Dialog::RunModal() {
  Create(QApplication::activeModalWidget());
  return window->exec();
}

void Dialog::EndDialog(int result) {
  if (window) {
    window->done(result);
  }
}

void Dialog::SendCommand(int id) { OnCommand(id); }

void Dialog::SendSystemCommand(unsigned command, ScreenPoint cursor) { OnSystemCommand(command, cursor); }

void Dialog::OpenSystemMenu(ScreenPoint at) {
  if (!window) {
    return;
  }
  auto* menu = AddChild<QMenu>(window.get());
  menu->setAttribute(Qt::WA_DeleteOnClose);
  for (const SystemMenu::Entry& entry : systemMenu.Entries()) {
    if (entry.separator) {
      menu->addSeparator();
      continue;
    }
    QAction* action = menu->addAction(QString::fromStdString(entry.text));
    const unsigned command = entry.command;
    QObject::connect(action, &QAction::triggered, window.get(), [this, command] {
      const QPoint cursor = QCursor::pos();
      SendSystemCommand(command, ScreenPoint{cursor.x(), cursor.y()});
    });
  }
  menu->popup(QPoint(at.x, at.y));
}

QDialog* Dialog::Window() const { return window.get(); }

QWidget* Dialog::Control(int id) const {
  for (const auto& [controlId, widget] : controls) {
    if (controlId == id) {
      return widget;
    }
  }
  return nullptr;
}

void Dialog::SetIcon(const Icon& icon, bool bigIcon) {
  (bigIcon ? big : small) = icon;
  if (window) {
    window->setWindowIcon(big.isNull() ? small : big);
  }
}

MessageAnswer Dialog::ShowMessageBox(std::string text, std::string caption, MessageIcon icon,
                                     MessageButtons buttons) {
  return ShowMessage(window.get(), Message{std::move(text), std::move(caption), icon, buttons});
}

bool Dialog::InitializeDialog() {
  BindControls();
  return true;
}

bool Dialog::OnCommand(int id) {
  if (id == kOkId || id == kCancelId) {
    EndDialog(id);
    return true;
  }
  return false;
}

void Dialog::OnSystemCommand(unsigned command, ScreenPoint /*cursor*/) {
  if ((command & kSystemCommandMask) == kCloseCommand && window) {
    window->close();
  }
}

void Dialog::BindControl(int id, EditControl& edit) { edit.Attach(BoundWidget<QLineEdit>(Control(id), id)); }

void Dialog::BindControl(int id, ListBoxControl& list) {
  list.Attach(BoundWidget<QListWidget>(Control(id), id));
}

void Dialog::BuildControls() {
  QWidget* previousTabStop = nullptr;
  for (const ControlTemplate& control : dialogTemplate.controls) {
    QWidget* widget = MakeControl(*this, control, units, window.get());
    widget->setProperty("controlId", control.id);
    widget->setGeometry(PlacedRect(control, units, *widget));
    controls.emplace_back(control.id, widget);
    if (Has(control, kTabStop)) {
      if (previousTabStop != nullptr) {
        QWidget::setTabOrder(previousTabStop, widget);
      }
      previousTabStop = widget;
    }
  }
}

void Dialog::SetInitialFocus() {
  for (std::size_t index = 0; index < controls.size(); ++index) {
    if (Has(dialogTemplate.controls[index], kTabStop)) {
      window->initialFocus = controls[index].second;
      return;
    }
  }
}

}  // namespace tolvane::toolkit
