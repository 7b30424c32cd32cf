#pragma once
// What several GUI tests share: capturing the addresses the window hands to the desktop, and
// starting from a run with no calculation yet, with a window of its own.

#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>

#include <memory>

// Takes over the given URL schemes from the desktop while it lives, so no browser, mail program
// or word processor starts, and keeps every address handed over.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    explicit UrlRecorder(const QStringList &schemes);
    ~UrlRecorder() override;

    QList<QUrl> urls;

public Q_SLOTS:
    void open(const QUrl &url);

private:
    QStringList m_schemes;
};

// As at start-up: no order texts.
void clearOrderTexts();

class TForm1;
// As at start-up: no order texts, and a new window shown, active and set as Form1. Empty if the
// window did not become active.
std::unique_ptr<TForm1> openWindow();
// Closes the window and leaves Form1 unset.
void closeWindow(std::unique_ptr<TForm1> &window);

class QWidget;
// What a user does to replace a field's number: focus it, select all, type.
void typeOver(QWidget *field, const QString &text);

class RadioGroup;
class QJsonArray;
// A click on a group's item, on its circle.
void choose(RadioGroup *group, int item);
// One action of the shared table's stale rows (cases.json): choose, spin, set or calculate.
void perform(TForm1 *window, const QJsonArray &action);

// What a user may do with a quote handed to the word processor, by name: "none"; "beside" (a
// document of their own saved into its folder, at `beside`); "over" (saved over it, longer);
// "same size" (saved over it with as many bytes); "delete"; "libreoffice lock" or "word lock"
// (still open in that word processor, its lock file beside it).
void userEdits(const QString &action, const QString &document, const QString &beside);
// The lock file that action leaves beside the document; empty for the other actions.
QString lockFileOf(const QString &action, const QString &document);
