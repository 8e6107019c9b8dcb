// What the Qt tests share: scripted answers for message boxes and a watcher for modal windows.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "ui/toolkit/message_box.h"

namespace tolvane::testing {

// Installs a presenter that records every message and answers from a script; restores the previous one
// when it goes. A Yes/No box without a scripted answer fails the test and is answered No.
class ScriptedMessages {
 public:
  ScriptedMessages() {
    previous_ = toolkit::SetMessagePresenter([this](QWidget* owner, const toolkit::Message& message) {
      shown.push_back(message);
      owners.push_back(owner);
      if (!answers_.empty()) {
        const toolkit::MessageAnswer answer = answers_.front();
        answers_.pop_front();
        return answer;
      }
      if (message.buttons == toolkit::MessageButtons::YesNo) {
        ADD_FAILURE() << "unscripted question: " << message.text;
        return toolkit::MessageAnswer::No;
      }
      return toolkit::MessageAnswer::Ok;
    });
  }
  ~ScriptedMessages() { toolkit::SetMessagePresenter(previous_); }
  ScriptedMessages(const ScriptedMessages&) = delete;
  ScriptedMessages& operator=(const ScriptedMessages&) = delete;

  void Answer(toolkit::MessageAnswer answer) { answers_.push_back(answer); }

  std::vector<toolkit::Message> shown;
  std::vector<QWidget*> owners;

 private:
  toolkit::MessagePresenter previous_;
  std::deque<toolkit::MessageAnswer> answers_;
};

// While it lives, runs `action` once on the first modal window other than `except` that shows, after
// noting its title.
class ModalWatcher {
 public:
  explicit ModalWatcher(std::function<void(QWidget*)> onModal, QWidget* except = nullptr)
      : action_(std::move(onModal)), skipped_(except) {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      // A modal that is shown may not hold the focus yet on a loaded machine: wait for it to become the
      // active window (half a second at most), as a user's keys would.
      if (modal != nullptr && modal != skipped_ && modal->isVisible() &&
          (modal->isActiveWindow() || ++waits_ > 50)) {
        timer_.stop();
        seen_ = true;
        title_ = modal->windowTitle().toStdString();
        action_(modal);
      }
    });
    timer_.start(10);
  }

  bool Seen() const { return seen_; }
  const std::string& Title() const { return title_; }

 private:
  std::function<void(QWidget*)> action_;
  QWidget* skipped_;
  QTimer timer_;
  int waits_ = 0;
  bool seen_ = false;
  std::string title_;
};

// Clicks at `at` (pixels of the top-level `window`) as a mouse does: the press and release go to the
// window at that point, where Qt finds the widget under it. Returns the widget found there.
inline QWidget* ClickAt(QWidget* window, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
  QWidget* found = window->childAt(at);
  QTest::mouseClick(window->windowHandle(), button, Qt::NoModifier, at);
  return found;
}

// Clicks at the centre of `widget` as a mouse does (see ClickAt). Returns the widget found there.
inline QWidget* ClickAtCentreOf(QWidget* widget, Qt::MouseButton button = Qt::LeftButton) {
  QWidget* window = widget->window();
  return ClickAt(window, widget->mapTo(window, widget->rect().center()), button);
}

// The menu that `window` shows open; none when no menu of it is open.
inline QMenu* VisibleMenuOf(const QWidget* window) {
  for (QMenu* menu : window->findChildren<QMenu*>()) {
    if (menu->isVisible()) return menu;
  }
  return nullptr;
}

// The texts of `menu`'s entries in order, "-" for a separator.
inline std::vector<std::string> MenuEntryTexts(const QMenu* menu) {
  std::vector<std::string> texts;
  for (const QAction* action : menu->actions()) {
    texts.push_back(action->isSeparator() ? "-" : action->text().toStdString());
  }
  return texts;
}

// The push button of `window` whose text is `text`; none when it has no such button.
inline QPushButton* ButtonWithText(const QWidget* window, const QString& text) {
  for (QPushButton* button : window->findChildren<QPushButton*>()) {
    if (button->text() == text) return button;
  }
  return nullptr;
}

// Clicks the entry of the open `menu` whose text is `text` at the middle of the entry, where the menu
// finds it under the pointer. False when the menu has no such entry.
inline bool ClickMenuEntry(QMenu* menu, const std::string& text) {
  for (QAction* action : menu->actions()) {
    if (!action->isSeparator() && action->text().toStdString() == text) {
      const QPoint at = menu->actionGeometry(action).center();
      if (menu->actionAt(at) != action) return false;
      QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
      return true;
    }
  }
  return false;
}

}  // namespace tolvane::testing
