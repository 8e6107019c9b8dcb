// Modal message boxes: a text, a caption, an icon and a set of buttons, answered with the button chosen.
// Every box goes through one presenter, which tests replace with scripted answers.
#pragma once

#include <functional>
#include <string>

class QWidget;

namespace tolvane::toolkit {

enum class MessageIcon { Warning, Error, Information };
enum class MessageButtons { Ok, YesNo };  // YesNo: Yes is the default button
enum class MessageAnswer { Ok, Yes, No };

struct Message {
  std::string text;     // UTF-8
  std::string caption;  // UTF-8
  MessageIcon icon = MessageIcon::Warning;
  MessageButtons buttons = MessageButtons::Ok;
};

// Shows the message modally over `owner` (none: over no window) and returns the button chosen.
using MessagePresenter = std::function<MessageAnswer(QWidget* owner, const Message& message)>;

MessageAnswer ShowMessage(QWidget* owner, const Message& message);

// Installs `presenter` and returns the one it replaces. An empty presenter brings back the real boxes.
MessagePresenter SetMessagePresenter(MessagePresenter presenter);

// The real box: a QMessageBox with the message's icon and buttons; for a screen reader, an alert
// named by the caption whose description is the text.
MessageAnswer PresentMessageBox(QWidget* owner, const Message& message);

}  // namespace tolvane::toolkit
