/*
 * Sends each message through one replaceable function shared by the whole process, which starts
 * out as the real Qt box. A replacement affects every later ShowMessage call, and the caller gets
 * the previous function back so that it can restore it.
 */
#include "ui/toolkit/message_box.h"

#include <QMessageBox>
#include <QString>
#include <utility>

namespace tolvane::toolkit {
namespace {

MessagePresenter& CurrentPresenter() {
  static MessagePresenter presenter = PresentMessageBox;
  return presenter;
}

}  // namespace

MessageAnswer ShowMessage(QWidget* owner, const Message& message) {
  return CurrentPresenter()(owner, message);
}

MessagePresenter SetMessagePresenter(MessagePresenter presenter) {
  // Calling an empty std::function throws, so the stored presenter is never left empty.
  if (!presenter) {
    presenter = PresentMessageBox;
  }
  return std::exchange(CurrentPresenter(), std::move(presenter));
}

MessageAnswer PresentMessageBox(QWidget* owner, const Message& message) {
  const QMessageBox::Icon icon = message.icon == MessageIcon::Error         ? QMessageBox::Critical
                                 : message.icon == MessageIcon::Information ? QMessageBox::Information
                                                                            : QMessageBox::Warning;
  QMessageBox box(icon, QString::fromStdString(message.caption), QString::fromStdString(message.text),
                  QMessageBox::NoButton, owner);
  // Without this Qt guesses the format and would render a text that looks like HTML.
  box.setTextFormat(Qt::PlainText);
  // A screen reader announces the box by its caption (its window title) and reads this.
  box.setAccessibleDescription(QString::fromStdString(message.text));
  if (message.buttons == MessageButtons::YesNo) {
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::Yes);
  } else {
    box.setStandardButtons(QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
  }
  const int chosen = box.exec();
  // The one-button box has a single answer, so closing it with Esc also counts as Ok.
  if (message.buttons == MessageButtons::Ok) {
    return MessageAnswer::Ok;
  }
  return chosen == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
}

}  // namespace tolvane::toolkit
