/*
 * Gives Qt's accessibility layer its own view of the window's custom widgets. installAccessibility
 * registers a factory, and Qt calls it when it needs an interface for an object; the factory picks
 * an adapter by the object's type or leaves the object to Qt. The adapters keep no copy of text,
 * selection or range: each query reads the live widget and each edit goes through it. Two paths
 * run the other way, from program to screen reader: announceFieldValue reports a changed count,
 * and Announcement speaks a text by becoming visible.
 */
#include "accessibility.h"

#include "coretext.h"
#include "fieldedit.h"
#include "inputrules.h"
#include "linklabel.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QFrame>

namespace {

// A footer caption: a link, named by its caption, that can be pressed.
class LinkAccessible : public QAccessibleWidget {
public:
    // Taking a LinkLabel here is what makes the downcasts of widget() below valid.
    explicit LinkAccessible(LinkLabel *label)
        : QAccessibleWidget(label, QAccessible::Link)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        // An accessible name set on the label wins; the caption is only the fallback.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<LinkLabel *>(widget())->text();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.linked = true;
        return s;
    }

    // Replaces the base class's list instead of adding to it; doAction answers to this one name
    // and ignores others.
    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString &action) override
    {
        if (action == pressAction())
            static_cast<LinkLabel *>(widget())->activate();
    }

    QStringList keyBindingsForAction(const QString &) const override { return {}; }
};

// A one-line field. Its text interface reports the text as one run of attributes and the
// selection as Qt holds it, so a screen reader reads the whole value; the field with a spinner
// is a spin button with a value and a range.
class FieldAccessible : public QAccessibleWidget,
                        public QAccessibleTextInterface,
                        public QAccessibleEditableTextInterface,
                        public QAccessibleValueInterface {
public:
    explicit FieldAccessible(FieldEdit *field)
        : QAccessibleWidget(field, QAccessible::EditableText)
    {
    }

    // Asked each time: the interface may be made before the spinner is attached.
    QAccessible::Role role() const override
    {
        return spinRange(field()) ? QAccessible::SpinBox : QAccessible::EditableText;
    }

    FieldEdit *field() const { return static_cast<FieldEdit *>(widget()); }

    // Null means no spinner is attached. The role, the value interface and announceFieldValue all
    // depend on this one test, so they agree on what counts as a spin button.
    static const FieldEdit::Range *spinRange(const FieldEdit *field)
    {
        return field->stepRange() ? &*field->stepRange() : nullptr;
    }

    // The result travels as void*, and each interface base sits at its own address in the object,
    // so each case must cast to exactly the interface asked for. A null answer tells the client
    // that the ability is absent: no editing on a read-only field, no value without a spinner.
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        switch (type) {
        case QAccessible::TextInterface:
            return static_cast<QAccessibleTextInterface *>(this);
        case QAccessible::EditableTextInterface:
            return field()->isReadOnly() ? nullptr : static_cast<QAccessibleEditableTextInterface *>(this);
        case QAccessible::ValueInterface:
            return spinRange(field()) ? static_cast<QAccessibleValueInterface *>(this) : nullptr;
        default:
            return QAccessibleWidget::interface_cast(type);
        }
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return field()->text();
        return QAccessibleWidget::text(t);
    }

    void setText(QAccessible::Text t, const QString &text) override
    {
        if (t == QAccessible::Value && !field()->isReadOnly())
            field()->setText(text);
        else
            QAccessibleWidget::setText(t, text);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = !field()->isReadOnly();
        s.readOnly = field()->isReadOnly();
        s.selectableText = true;
        return s;
    }

    // --- text ---
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        // A one-line field has at most one selection, index 0. For another index, or with nothing
        // selected, both offsets stay at the zeros set above.
        if (selectionIndex != 0 || !field()->hasSelectedText())
            return;
        *startOffset = field()->selectionStart();
        *endOffset = field()->selectionEnd();
    }
    int selectionCount() const override { return field()->hasSelectedText() ? 1 : 0; }
    // There is no second selection to add, so this replaces the current one.
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            field()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        // The interface speaks of start and end, the field of start and length: 2 to 5 becomes
        // start 2, length 3.
        if (selectionIndex == 0)
            field()->setSelection(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override { return field()->cursorPosition(); }
    void setCursorPosition(int position) override { field()->setCursorPosition(position); }
    QString text(int startOffset, int endOffset) const override
    {
        // The end is exclusive: in "1250", 1 to 3 gives "25". Reversed offsets must stop here,
        // because mid takes a length of -1 as "the rest", so 3 to 2 would return the tail.
        if (startOffset > endOffset)
            return {};
        return field()->text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(field()->text().size()); }
    QRect characterRect(int offset) const override
    {
        const QString shown = field()->text();
        // The offset just past the last character is a valid caret position but has no character,
        // so it gets an empty rectangle.
        if (offset < 0 || offset >= shown.size())
            return {};
        const QFontMetrics metrics(field()->font());
        const QRect contents = field()->contentsRect() - field()->textMargins();
        const int left = contents.left() + 2 + metrics.horizontalAdvance(shown.left(offset));
        const int top = contents.top() + (contents.height() - metrics.height()) / 2;
        const QRect r(left, top, metrics.horizontalAdvance(shown.at(offset)), metrics.height());
        // Measured inside the field, but screen readers expect screen coordinates.
        return QRect(field()->mapToGlobal(r.topLeft()), r.size());
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        return field()->cursorPositionAt(field()->mapFromGlobal(point));
    }
    void scrollToSubstring(int, int endIndex) override { field()->setCursorPosition(endIndex); }
    // The whole text is one run: no attributes.
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        const int length = characterCount();
        // An offset equal to the length is accepted, so an empty field still answers for offset 0,
        // with the run 0 to 0.
        if (offset < 0 || offset > length) {
            *startOffset = *endOffset = -1;
            return {};
        }
        *startOffset = 0;
        *endOffset = length;
        return {};
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int *startOffset, int *endOffset) const override
    {
        // An offset of -2 stands for the caret, here and in the two methods below. It is turned
        // into a real position before Qt's default implementation looks for the boundaries.
        return QAccessibleTextInterface::textAtOffset(offset == -2 ? cursorPosition() : offset, type, startOffset,
                                                      endOffset);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int *startOffset, int *endOffset) const override
    {
        return QAccessibleTextInterface::textBeforeOffset(offset == -2 ? cursorPosition() : offset, type, startOffset,
                                                          endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int *startOffset, int *endOffset) const override
    {
        return QAccessibleTextInterface::textAfterOffset(offset == -2 ? cursorPosition() : offset, type, startOffset,
                                                         endOffset);
    }

    // --- editing, as the user would: through the field, so its rules apply ---
    void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, {}); }
    // An insertion is the replacement of an empty range, as a deletion is a replacement by
    // nothing, so the read-only check in replaceText covers all three.
    void insertText(int offset, const QString &text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString &text) override
    {
        if (field()->isReadOnly())
            return;
        field()->setSelection(startOffset, endOffset - startOffset);
        // insert overwrites the selection made just before: in "1250", replacing 1 to 3 with "7"
        // gives "170". With an empty range it inserts at the caret.
        field()->insert(text);
    }

    // --- value, for the spin button ---
    QVariant currentValue() const override { return calc::readCount(toCore(field()->text())); }
    void setCurrentValue(const QVariant &value) override
    {
        const FieldEdit::Range *range = spinRange(field());
        // Clamped before it is written: with a range of 1 to 100, 250 becomes 100. A value that is
        // not a number converts to 0 and is clamped likewise.
        if (range && !field()->isReadOnly())
            field()->writeText(QString::number(qBound(range->minimum, value.toInt(), range->maximum)));
    }
    QVariant maximumValue() const override
    {
        const FieldEdit::Range *range = spinRange(field());
        // An invalid QVariant, not 0, when there is no range, since 0 would read as a real limit.
        return range ? QVariant(range->maximum) : QVariant();
    }
    QVariant minimumValue() const override
    {
        const FieldEdit::Range *range = spinRange(field());
        return range ? QVariant(range->minimum) : QVariant();
    }
    QVariant minimumStepSize() const override { return 1; }
};

// Exposes the announcement's current text as its name; every other kind of text is empty, so
// nothing else is read with it.
class AnnouncementAccessible : public QAccessibleWidget {
public:
    explicit AnnouncementAccessible(Announcement *announcement)
        : QAccessibleWidget(announcement, QAccessible::Notification)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? static_cast<Announcement *>(widget())->text() : QString();
    }
};

// The class name is ignored, as the casts identify the object. Qt takes ownership of the interface
// returned.
QAccessibleInterface *createInterface(const QString &, QObject *object)
{
    if (auto *announcement = qobject_cast<Announcement *>(object))
        return new AnnouncementAccessible(announcement);
    if (auto *label = qobject_cast<LinkLabel *>(object))
        return new LinkAccessible(label);
    if (auto *field = qobject_cast<FieldEdit *>(object))
        return new FieldAccessible(field);
    // A plain frame inside the window is a panel: Qt calls it a border, which screen readers
    // take for a window frame of its own, never active, and then say nothing of its links.
    auto *frame = qobject_cast<QFrame *>(object);
    // The exact metaobject is compared because QLabel and other widgets derive from QFrame too and
    // must keep their own roles.
    if (frame && frame->metaObject() == &QFrame::staticMetaObject && !frame->isWindow())
        return new QAccessibleWidget(frame, QAccessible::Pane);
    // Null passes the object on to Qt's own factories.
    return nullptr;
}

} // namespace

// Has to run before the widgets' interfaces are first asked for, since Qt keeps the interface it
// has made for an object. Repeated calls do nothing.
void installAccessibility()
{
    static bool installed = false;
    if (!installed) {
        installed = true;
        QAccessible::installFactory(createInterface);
    }
}

void announceFieldValue(FieldEdit *field)
{
    if (!QAccessible::isActive() || !FieldAccessible::spinRange(field))
        return;
    // Read the same way as currentValue, so the event and a later query give the same number. The
    // event can live on the stack because updateAccessibility does not keep it.
    QAccessibleValueChangeEvent event(field, calc::readCount(toCore(field->text())));
    QAccessible::updateAccessibility(&event);
}

// Exists only for screen readers: no size, no focus, no mouse input. It starts hidden so that the
// first announcement is an appearance.
Announcement::Announcement(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    hide();
}

void Announcement::announce(const QString &text)
{
    // A screen reader speaks a notification when it appears.
    hide();
    // Set while hidden, so the name is already the new text when the widget appears. Showing a
    // widget that is already visible does nothing, so without the hide a second announcement would
    // go unnoticed.
    m_text = text;
    show();
}
