/*
 * Turns a MessageBoxRequest into an answer, through an installed presenter or else a QMessageBox.
 * Two tables translate between the program's button sets and answers and Qt's: one gives the
 * buttons to show and the one that stands for closing the box, the other pairs single buttons with
 * answers and is searched in both directions. Every request is traced before it is presented,
 * whichever presenter handles it.
 */
#include "platform/window/message_box.h"

#include <QMessageBox>
#include <QString>

#include <array>
#include <utility>

#include "platform/window/event_trace.h"

namespace tessarin {
namespace {

struct ButtonSet {
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton escape;  // the answer when the box is closed without a button
};

// Indexed by the numeric value of MessageButtons, so the rows must stay in the order of that enum:
// value 2 picks the third row, Yes and No with No as escape.
constexpr std::array<ButtonSet, 4> kButtonSets = {{
    {QMessageBox::Ok, QMessageBox::Ok},
    {QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel},
    {QMessageBox::Yes | QMessageBox::No, QMessageBox::No},
    {QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel},
}};

struct AnswerOf {
    QMessageBox::StandardButton button;
    MessageAnswer answer;
};

constexpr std::array<AnswerOf, 4> kAnswers = {{
    {QMessageBox::Ok, MessageAnswer::Ok},
    {QMessageBox::Cancel, MessageAnswer::Cancel},
    {QMessageBox::Yes, MessageAnswer::Yes},
    {QMessageBox::No, MessageAnswer::No},
}};

const ButtonSet& ButtonsOf(MessageButtons buttons) {
    return kButtonSets[static_cast<std::size_t>(buttons)];
}

MessageAnswer AnswerFor(QMessageBox::StandardButton button, MessageButtons buttons) {
    for (const AnswerOf& entry : kAnswers) {
        if (entry.button == button) {
            return entry.answer;
        }
    }
    // A button outside the table counts as closing the box. Each escape button is itself in the
    // table, so this recursion goes one level deep: NoButton in a Yes/No box becomes No.
    return AnswerFor(ButtonsOf(buttons).escape, buttons);
}

QMessageBox::StandardButton ButtonFor(MessageAnswer answer) {
    for (const AnswerOf& entry : kAnswers) {
        if (entry.answer == answer) {
            return entry.button;
        }
    }
    return QMessageBox::NoButton;
}

QString ToQString(const std::u16string& text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

MessageAnswer PresentWithQt(const MessageBoxRequest& request) {
    const ButtonSet& set = ButtonsOf(request.buttons);
    auto* box = new QMessageBox(QMessageBox::NoIcon, ToQString(request.caption),
                                ToQString(request.text), set.buttons, request.owner);
    // Assistive technology names the box by its caption, or by its text when it has none.
    box->setAccessibleName(ToQString(request.caption.empty() ? request.text : request.caption));
    box->setAccessibleDescription(ToQString(request.text));
    // Set explicitly so that Esc and the window's close button give the answer the table names.
    box->setEscapeButton(set.escape);
    if (request.defaultAnswer) {
        box->setDefaultButton(ButtonFor(*request.defaultAnswer));
    }
    // Done before the box is shown, since changing window flags on a visible widget hides it.
    if (request.keepOnTop) {
        box->setWindowFlag(Qt::WindowStaysOnTopHint);
    }
    if (request.modeless) {
        // Nobody waits for a modeless box, so it deletes itself when closed. The answer returned
        // below is fixed and does not depend on what the user clicks later.
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setModal(false);
        box->show();
        return FirstAnswer(request.buttons);
    }
    const auto button = static_cast<QMessageBox::StandardButton>(box->exec());
    delete box;
    return AnswerFor(button, request.buttons);
}

MessageBoxPresenter& Presenter() {
    static MessageBoxPresenter presenter;
    return presenter;
}

}  // namespace

void SetMessageBoxPresenter(MessageBoxPresenter presenter) {
    Presenter() = std::move(presenter);
}

MessageAnswer ShowMessageBox(const MessageBoxRequest& request) {
    TraceEvent("message " + request.key);
    // An empty std::function tests false, which is how a null presenter selects the QMessageBox.
    const MessageBoxPresenter& presenter = Presenter();
    return presenter ? presenter(request) : PresentWithQt(request);
}

MessageAnswer FirstAnswer(MessageButtons buttons) {
    return buttons == MessageButtons::Ok || buttons == MessageButtons::OkCancel
               ? MessageAnswer::Ok
               : MessageAnswer::Yes;
}

}  // namespace tessarin
