#include "ui/toolkit/dialog.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDialog>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QShowEvent>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QTreeWidget>
#include <QWindow>
#include <algorithm>
#include <stdexcept>
#include <string>

#include "ui/toolkit/controls.h"

namespace tolvane::toolkit {

// The Qt window of a Dialog: hands Esc, the close box and the context menu to it, keeps its scroll area
// over the whole window and fits itself to the screen it shows on.
class DialogWindow final : public QDialog {
 public:
  explicit DialogWindow(Dialog& owner) : dialog_(owner) {}

  // Esc and the close box.
  void reject() override { dialog_.SendCommand(kCancelId); }

  void SetInitialFocus(QWidget* widget) { initialFocus_ = widget; }

  // A context menu asked for from the keyboard (the Menu key, which some platforms deliver as a
  // context menu event rather than as a key) opens the system menu, also in an edit box, whose own
  // menu stays on the right mouse button.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::ContextMenu &&
        static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard) {
      dialog_.OpenSystemMenuFromKeyboard();
      return true;
    }
    return QDialog::eventFilter(watched, event);
  }

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override {
    if (event->reason() == QContextMenuEvent::Keyboard) {
      dialog_.OpenSystemMenuFromKeyboard();
    } else {
      dialog_.OpenSystemMenu(ScreenPoint{event->globalPos().x(), event->globalPos().y()});
    }
  }

  void resizeEvent(QResizeEvent* event) override {
    QDialog::resizeEvent(event);
    if (dialog_.scrollArea_ != nullptr) {
      dialog_.scrollArea_->setGeometry(rect());
    }
  }

  void showEvent(QShowEvent* event) override {
    QDialog::showEvent(event);
    if (!watchingScreen_ && windowHandle() != nullptr) {
      watchingScreen_ = true;
      // Queued: the move that changed the screen is still being carried out.
      QObject::connect(
          windowHandle(), &QWindow::screenChanged, this,
          [this](QScreen* screen) { dialog_.FitToScreen(screen); }, Qt::QueuedConnection);
    }
    dialog_.FitToScreen(screen());
    if (initialFocus_) {
      initialFocus_->setFocus(Qt::OtherFocusReason);
      initialFocus_ = nullptr;
    }
  }

 private:
  Dialog& dialog_;
  QPointer<QWidget> initialFocus_;
  bool watchingScreen_ = false;
};

namespace {

// The size a window manager's frame adds, where the window system has not said yet: borders and a
// title bar.
constexpr QSize kFrameAllowance(12, 40);
// The least a window whose contents scroll can be made by its user.
constexpr QSize kSmallestScrolledSize(160, 120);

// The parent widget owns the widgets made here and deletes them with itself.
template <class Widget, class... Arguments>
Widget* AddChild(QWidget* parent, Arguments&&... arguments) {
  return new Widget(std::forward<Arguments>(arguments)..., parent);
}

bool Has(const ControlTemplate& control, ControlStyle style) { return (control.style & style) != 0; }

Qt::FocusPolicy FocusPolicyOf(const ControlTemplate& control) {
  return Has(control, kTabStop) ? Qt::StrongFocus : Qt::ClickFocus;
}

// Static controls only show: a click on one reaches whatever lies under it, a control or the dialog.
void MakeStatic(QWidget* widget) {
  widget->setFocusPolicy(Qt::NoFocus);
  widget->setAttribute(Qt::WA_TransparentForMouseEvents);
}

// A list box or list view that marks the focus also while it holds no line, where its first line
// would stand.
template <class View>
class FocusMarkingView final : public View {
 public:
  explicit FocusMarkingView(QWidget* parent) : View(parent) {}

 protected:
  using View::fontMetrics;
  using View::hasFocus;
  using View::palette;
  using View::style;
  using View::viewport;

  void paintEvent(QPaintEvent* event) override {
    View::paintEvent(event);
    if (View::model()->rowCount() != 0 || !hasFocus()) {
      return;
    }
    QPainter painter(viewport());
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.state |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
    focus.rect = QRect(0, 0, viewport()->width(), fontMetrics().height() + 2);
    focus.backgroundColor = palette().color(QPalette::Base);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
  }

  void focusInEvent(QFocusEvent* event) override {
    View::focusInEvent(event);
    viewport()->update();
  }

  void focusOutEvent(QFocusEvent* event) override {
    View::focusOutEvent(event);
    viewport()->update();
  }
};

using ListBoxWidget = FocusMarkingView<QListWidget>;
using ListViewWidget = FocusMarkingView<QTreeWidget>;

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
  label->setWordWrap(Has(control, kWordWrap));
  MakeStatic(label);
  return label;
}

QWidget* MakeIcon(const ControlTemplate& control, QWidget* parent) {
  auto* label = AddChild<QLabel>(parent);
  MakeStatic(label);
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
  MakeStatic(box);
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
  edit->setReadOnly(Has(control, kReadOnly));
  edit->setFocusPolicy(FocusPolicyOf(control));
  return edit;
}

// A list's frame, where its template asks for one, drawn as the group boxes' frames are: the style's
// own loses an edge or two at scale factors such as 1.5, where a line of one pixel falls between the
// screen's pixels. `className` keeps the frame off the list's header and scroll bars.
void SetFrame(QFrame* list, const ControlTemplate& control, const char* className) {
  if (!Has(control, kBorder)) {
    list->setFrameShape(QFrame::NoFrame);
    return;
  }
  list->setFrameShape(QFrame::StyledPanel);
  list->setStyleSheet(QStringLiteral("%1 { border: 1px solid palette(mid); }").arg(QLatin1String(className)));
}

QWidget* MakeListBox(const ControlTemplate& control, QWidget* parent) {
  auto* list = AddChild<ListBoxWidget>(parent);
  SetFrame(list, control, "QListWidget");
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

QWidget* MakeListView(Dialog& dialog, const ControlTemplate& control, QWidget* parent) {
  auto* view = AddChild<ListViewWidget>(parent);
  SetFrame(view, control, "QTreeWidget");
  view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  view->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  view->setRootIsDecorated(false);
  view->setItemsExpandable(false);
  view->setUniformRowHeights(true);
  view->setAllColumnsShowFocus(true);
  view->setWordWrap(false);
  view->setSelectionMode(QAbstractItemView::SingleSelection);
  view->setSelectionBehavior(QAbstractItemView::SelectRows);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->header()->setSectionsMovable(false);
  view->header()->setStretchLastSection(false);
  view->setFocusPolicy(FocusPolicyOf(control));
  view->setContextMenuPolicy(Qt::PreventContextMenu);
  const int id = control.id;
  QObject::connect(view, &QTreeWidget::currentItemChanged, view,
                   [&dialog, id] { dialog.SendSelectionChanged(id); });
  return view;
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
    case ControlKind::ListView:
      return MakeListView(dialog, control, parent);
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

// What a screen reader calls an edit box, list box or list view: the text of the label before it,
// without the colon that ends a label; empty for a control that has no label before it.
QString AccessibleNameOf(const ControlTemplate& control, const ControlTemplate* previous) {
  if (previous == nullptr || previous->kind != ControlKind::Label ||
      (control.kind != ControlKind::Edit && control.kind != ControlKind::ListBox &&
       control.kind != ControlKind::ListView)) {
    return {};
  }
  QString name = QString::fromStdString(previous->text).trimmed();
  if (name.endsWith(u':')) {
    name.chop(1);
  }
  return name.trimmed();
}

}  // namespace

Dialog::Dialog(DialogTemplate dialogTemplate) : dialogTemplate_(std::move(dialogTemplate)) {}

Dialog::~Dialog() = default;

void Dialog::Create(QWidget* owner) {
  if (window_) {
    return;
  }
  window_ = std::make_unique<DialogWindow>(*this);
  window_->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint);
  window_->setWindowTitle(QString::fromStdString(dialogTemplate_.title));
  window_->setFont(TemplateFont(dialogTemplate_.font));
  units_ = BaseUnitsOf(window_->font());

  scrollArea_ = AddChild<QScrollArea>(window_.get());
  scrollArea_->setFrameShape(QFrame::NoFrame);
  scrollArea_->setFocusPolicy(Qt::NoFocus);
  scrollArea_->setWidgetResizable(false);
  // In the window before the controls are made, so that the default button finds its dialog.
  client_ = new QWidget;
  scrollArea_->setWidget(client_);  // the scroll area owns the client
  client_->setFixedSize(HorizontalPixels(dialogTemplate_.width, units_),
                        VerticalPixels(dialogTemplate_.height, units_));
  BuildControls();
  AddSystemMenuKeys();

  const QScreen* screen = owner != nullptr ? owner->screen() : window_->screen();
  FitToScreen(screen);
  if (owner != nullptr) {
    // A modal box stands over its owner; no Qt parent, so the owner's font does not reach it.
    window_->winId();
    if (owner->window()->windowHandle() != nullptr) {
      window_->windowHandle()->setTransientParent(owner->window()->windowHandle());
    }
    const QRect over = owner->window()->frameGeometry();
    const QRect room = screen->availableGeometry();
    QPoint topLeft = over.center() - QPoint(window_->width() / 2, window_->height() / 2);
    topLeft.setX(std::max(room.left(), std::min(topLeft.x(), room.right() + 1 - window_->width())));
    topLeft.setY(std::max(room.top(), std::min(topLeft.y(), room.bottom() + 1 - window_->height())));
    window_->move(topLeft);
  }

  if (InitializeDialog()) {
    SetInitialFocus();
  }
}

int Dialog::RunModal() {
  Create(QApplication::activeModalWidget());
  return window_->exec();
}

void Dialog::EndDialog(int result) {
  if (window_) {
    window_->done(result);
  }
}

void Dialog::SendCommand(int id) {
  const auto found = clickHandlers_.find(id);
  if (found != clickHandlers_.end()) {
    const Handler handler = found->second;  // the handler may register others
    handler();
  } else if (id == kOkId || id == kCancelId) {
    EndDialog(id);
  }
}

void Dialog::SendSystemCommand(unsigned command, ScreenPoint cursor) { OnSystemCommand(command, cursor); }

void Dialog::OpenSystemMenu(ScreenPoint at) {
  // A key can reach a window both as a key and as a context menu request: one menu is enough.
  if (!window_ || (systemMenuShown_ && systemMenuShown_->isVisible())) {
    return;
  }
  auto* menu = AddChild<QMenu>(window_.get());
  systemMenuShown_ = menu;
  menu->setAttribute(Qt::WA_DeleteOnClose);
  for (const SystemMenu::Entry& entry : systemMenu_.Entries()) {
    if (entry.separator) {
      menu->addSeparator();
      continue;
    }
    QAction* action = menu->addAction(QString::fromStdString(entry.text));
    const unsigned command = entry.command;
    QObject::connect(action, &QAction::triggered, window_.get(), [this, command] {
      const QPoint cursor = QCursor::pos();
      SendSystemCommand(command, ScreenPoint{cursor.x(), cursor.y()});
    });
  }
  menu->popup(QPoint(at.x, at.y));
}

QDialog* Dialog::Window() const { return window_.get(); }

QWidget* Dialog::Client() const { return client_; }

QScrollArea* Dialog::ScrollArea() const { return scrollArea_; }

QWidget* Dialog::Control(int id) const {
  for (const auto& [controlId, widget] : controls_) {
    if (controlId == id) {
      return widget;
    }
  }
  return nullptr;
}

void Dialog::SetIcon(const Icon& icon, bool bigIcon) {
  (bigIcon ? big_ : small_) = icon;
  if (window_) {
    window_->setWindowIcon(big_.isNull() ? small_ : big_);
  }
}

MessageAnswer Dialog::ShowMessageBox(std::string text, std::string caption, MessageIcon icon,
                                     MessageButtons buttons) {
  return ShowMessage(window_.get(), Message{std::move(text), std::move(caption), icon, buttons});
}

bool Dialog::InitializeDialog() {
  BindControls();
  return true;
}

void Dialog::OnSystemCommand(unsigned command, ScreenPoint /*cursor*/) {
  const unsigned masked = command & kSystemCommandMask;
  const auto found = systemMenuHandlers_.find(masked);
  if (found != systemMenuHandlers_.end()) {
    const Handler handler = found->second;
    handler();
  } else if (masked == kCloseCommand && window_) {
    window_->close();
  }
}

void Dialog::OnClicked(int id, Handler handler) { clickHandlers_[id] = std::move(handler); }

void Dialog::OnSelectionChanged(int id, Handler handler) { selectionHandlers_[id] = std::move(handler); }

void Dialog::SendSelectionChanged(int id) {
  const auto found = selectionHandlers_.find(id);
  if (found != selectionHandlers_.end()) {
    const Handler handler = found->second;
    handler();
  }
}

void Dialog::SetSystemMenuEntryText(unsigned command, std::string text) {
  systemMenu_.SetEntryText(command, std::move(text));
}

unsigned Dialog::AddSystemMenuEntry(std::string text, Handler handler) {
  const unsigned command = systemMenu_.AddEntry(std::move(text));
  systemMenuHandlers_[command] = std::move(handler);
  return command;
}

void Dialog::BindControl(int id, EditControl& edit) { edit.Attach(BoundWidget<QLineEdit>(Control(id), id)); }

void Dialog::BindControl(int id, ListBoxControl& list) {
  list.Attach(BoundWidget<QListWidget>(Control(id), id));
}

void Dialog::BindControl(int id, ListViewControl& view) {
  view.Attach(BoundWidget<QTreeWidget>(Control(id), id));
}

void Dialog::BindControl(int id, StaticControl& label) { label.Attach(BoundWidget<QLabel>(Control(id), id)); }

void Dialog::BuildControls() {
  QWidget* previousTabStop = nullptr;
  const ControlTemplate* previous = nullptr;
  for (const ControlTemplate& control : dialogTemplate_.controls) {
    QWidget* widget = MakeControl(*this, control, units_, client_);
    // The template's font on every control: on Windows Qt gives some kinds (list boxes among them) a
    // font of their own, which the dialog's font would not replace.
    widget->setFont(window_->font());
    widget->setProperty("controlId", control.id);
    widget->setGeometry(PlacedRect(control, units_, *widget));
    widget->setAccessibleName(AccessibleNameOf(control, previous));
    if (control.kind == ControlKind::Edit) {
      widget->installEventFilter(window_.get());
    }
    controls_.emplace_back(control.id, widget);
    if (Has(control, kTabStop)) {
      if (previousTabStop != nullptr) {
        QWidget::setTabOrder(previousTabStop, widget);
      }
      previousTabStop = widget;
    }
    previous = &control;
  }
}

void Dialog::OpenSystemMenuFromKeyboard() {
  const QPoint topLeft = window_->frameGeometry().topLeft();
  OpenSystemMenu(ScreenPoint{topLeft.x(), topLeft.y()});
}

// The window manager may keep Alt+Space for its own menu; Shift+F10 and the Menu key open ours too.
void Dialog::AddSystemMenuKeys() {
  const QKeySequence keys[] = {QKeySequence(Qt::ALT | Qt::Key_Space), QKeySequence(Qt::SHIFT | Qt::Key_F10),
                               QKeySequence(Qt::Key_Menu)};
  for (const QKeySequence& key : keys) {
    auto* shortcut = AddChild<QShortcut>(window_.get(), key);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, window_.get(),
                     [this] { OpenSystemMenuFromKeyboard(); });
  }
}

void Dialog::SetInitialFocus() {
  for (std::size_t index = 0; index < controls_.size(); ++index) {
    if (Has(dialogTemplate_.controls[index], kTabStop)) {
      window_->SetInitialFocus(controls_[index].second);
      return;
    }
  }
}

void Dialog::FitToScreen(const QScreen* screen) {
  if (!window_ || screen == nullptr) {
    return;
  }
  const QSize full = client_->size();
  const QSize frame = window_->isVisible() && window_->frameGeometry().size() != window_->size()
                          ? window_->frameGeometry().size() - window_->size()
                          : kFrameAllowance;
  const QSize room = screen->availableGeometry().size() - frame;
  const int bar = scrollArea_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scrollArea_);
  // A scroll bar one way takes room the other way, which may then need its own.
  bool across = full.width() > room.width();
  bool down = full.height() > room.height();
  across = across || (down && full.width() + bar > room.width());
  down = down || (across && full.height() + bar > room.height());
  if (!across && !down) {
    window_->setFixedSize(full);
  } else {
    const QSize needed = full + QSize(down ? bar : 0, across ? bar : 0);
    window_->setMinimumSize(kSmallestScrolledSize.boundedTo(needed));
    window_->setMaximumSize(needed);
    window_->resize(needed.boundedTo(room));
  }
  scrollArea_->setGeometry(QRect(QPoint(0, 0), window_->size()));
}

}  // namespace tolvane::toolkit
