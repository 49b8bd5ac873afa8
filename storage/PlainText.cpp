/*
 * Builds labels, form rows and modal message boxes whose text format is forced to Qt::PlainText,
 * so every text is shown literally. The message helpers block in exec until the user answers.
 * ConfirmReplaceFile asks only when the path is an existing file.
 */
#include "storage/PlainText.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>

QLabel* PlainLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

void AddPlainRow(QFormLayout* form, const QString& label, QWidget* field) {
    QLabel* shown = PlainLabel(label);
    shown->setBuddy(field);
    form->addRow(shown, field);
}

void ShowPlainMessage(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text) {
    QString shown = text;
    // For example, "a\r\nb" becomes "a\nb": one line break, with no CR left before it.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QMessageBox box(icon, title, shown, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.setTextInteractionFlags(Qt::TextSelectableByMouse); // a path or value can be copied
    box.exec();
}

QMessageBox::StandardButton AskPlainQuestion(QWidget* parent, const QString& title, const QString& text,
                                             QMessageBox::StandardButtons buttons,
                                             QMessageBox::StandardButton preferred) {
    QMessageBox box(QMessageBox::Question, title, text, buttons, parent);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(preferred);
    // exec returns the pressed standard button's value, which is cast back to the enum.
    return QMessageBox::StandardButton(box.exec());
}

bool ConfirmReplaceFile(QWidget* parent, const QString& title, const QString& path) {
    const QFileInfo file(path);
    // isFile follows a link and is false for a missing path, a folder, a FIFO or a device, so
    // those return true without asking.
    if (!file.isFile()) return true;
    QMessageBox box(QMessageBox::Warning, title,
                    file.fileName() + QStringLiteral(" already exists.\nDo you want to replace it?"),
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.setObjectName(QStringLiteral("ConfirmReplaceFile"));
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::No);
    // Escape, closing the box or No all give something other than Yes, so each counts as a
    // refusal.
    return box.exec() == QMessageBox::Yes;
}
