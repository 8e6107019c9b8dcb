// What the Qt tests share: scripted answers for message boxes and a watcher for modal windows.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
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
    previous = toolkit::SetMessagePresenter([this](QWidget* owner, const toolkit::Message& message) {
      shown.push_back(message);
      owners.push_back(owner);
      if (!answers.empty()) {
        const toolkit::MessageAnswer answer = answers.front();
        answers.pop_front();
        return answer;
      }
      if (message.buttons == toolkit::MessageButtons::YesNo) {
        ADD_FAILURE() << "unscripted question: " << message.text;
        return toolkit::MessageAnswer::No;
      }
      return toolkit::MessageAnswer::Ok;
    });
  }
  ~ScriptedMessages() { toolkit::SetMessagePresenter(previous); }
  ScriptedMessages(const ScriptedMessages&) = delete;
  ScriptedMessages& operator=(const ScriptedMessages&) = delete;

  void Answer(toolkit::MessageAnswer answer) { answers.push_back(answer); }

  std::vector<toolkit::Message> shown;
  std::vector<QWidget*> owners;

 private:
  toolkit::MessagePresenter previous;
  std::deque<toolkit::MessageAnswer> answers;
};

// While it lives, runs `action` once on the first modal window other than `except` that shows, after
// noting its title.
class ModalWatcher {
 public:
  explicit ModalWatcher(std::function<void(QWidget*)> onModal, QWidget* except = nullptr)
      : action(std::move(onModal)), skipped(except) {
    QObject::connect(&timer, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal != nullptr && modal != skipped && modal->isVisible()) {
        timer.stop();
        seen = true;
        title = modal->windowTitle().toStdString();
        action(modal);
      }
    });
    timer.start(10);
  }

  bool Seen() const { return seen; }
  const std::string& Title() const { return title; }

 private:
  std::function<void(QWidget*)> action;
  QWidget* skipped;
  QTimer timer;
  bool seen = false;
  std::string title;
};

// Clicks at the centre of `widget` as a mouse does: the press and release go to its top-level window
// at that point, where Qt finds the widget under it. Returns the widget found there.
inline QWidget* ClickAtCentreOf(QWidget* widget, Qt::MouseButton button = Qt::LeftButton) {
  QWidget* window = widget->window();
  const QPoint at = widget->mapTo(window, widget->rect().center());
  QWidget* found = window->childAt(at);
  QTest::mouseClick(window->windowHandle(), button, Qt::NoModifier, at);
  return found;
}

}  // namespace tolvane::testing
