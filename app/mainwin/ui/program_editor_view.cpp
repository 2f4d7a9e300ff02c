#include "app/mainwin/ui/program_editor_view.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>

#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <algorithm>
#include <string_view>
#include <vector>

#include "app/mainwin/editor_events.h"
#include "app/mainwin/text_search.h"
#include "app/ui/file_names.h"
#include "app/ui/qt_keys.h"

namespace qv {

namespace {

constexpr int kSelColorIndicator = 8;

// What a plain text box does not do.
bool ExtraCommand(QsciCommand::Command command) {
    switch (command) {
        case QsciCommand::LineDelete:
        case QsciCommand::LineCut:
        case QsciCommand::LineCopy:
        case QsciCommand::LineTranspose:
        case QsciCommand::LineDuplicate:
        case QsciCommand::SelectionDuplicate:
        case QsciCommand::SelectionLowerCase:
        case QsciCommand::SelectionUpperCase:
        case QsciCommand::ZoomIn:
        case QsciCommand::ZoomOut:
            return true;
        default:
            return false;
    }
}

// The local files of a drop, in order.
std::vector<std::string> DroppedFiles(const QMimeData* data) {
    std::vector<std::string> files;
    if (!data || !data->hasUrls()) return files;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) files.push_back(PathFromQt(url.toLocalFile()));
    return files;
}

// Groups the changes made while it lives into one step of Undo.
class UndoStep {
public:
    explicit UndoStep(QsciScintilla& box) : box_(box) { box_.SendScintilla(QsciScintilla::SCI_BEGINUNDOACTION); }
    ~UndoStep() { box_.SendScintilla(QsciScintilla::SCI_ENDUNDOACTION); }
    UndoStep(const UndoStep&) = delete;
    UndoStep& operator=(const UndoStep&) = delete;

private:
    QsciScintilla& box_;
};

}  // namespace

ProgramEditorView::ProgramEditorView(QWidget* parent) : QsciScintilla(parent) {
    setObjectName("CncDisp");
    setUtf8(false);
    SendScintilla(SCI_SETCODEPAGE, 0L);
    setWrapMode(WrapNone);
    setEolMode(EolWindows);
    setMarginWidth(0, 0);
    setMarginWidth(1, 0);
    setMarginWidth(2, 0);
    setContextMenuPolicy(Qt::NoContextMenu);
    for (QsciCommand* command : standardCommands()->commands()) {
        if (!ExtraCommand(command->command())) continue;
        command->setKey(0);
        command->setAlternateKey(0);
    }
    SendScintilla(SCI_INDICSETSTYLE, kSelColorIndicator, static_cast<long>(INDIC_TEXTFORE));
    ApplyDefaultStyle();
    connect(this, &QsciScintilla::textChanged, this, [] { CncDisp_Change(); });
}

void ProgramEditorView::ApplyDefaultStyle() {
    SendScintilla(SCI_STYLESETCHARACTERSET, static_cast<unsigned long>(STYLE_DEFAULT), static_cast<long>(SC_CHARSET_ANSI));
    SendScintilla(SCI_STYLECLEARALL);
}

std::string_view ProgramEditorView::Bytes() const {
    const auto* data = static_cast<const char*>(SendScintillaPtrResult(SCI_GETCHARACTERPOINTER));
    return {data ? data : "", static_cast<size_t>(TextLength())};
}

std::string ProgramEditorView::Text() const {
    Settle();
    return std::string(Bytes());
}

std::string_view ProgramEditorView::TextView() const {
    Settle();
    return Bytes();
}

void ProgramEditorView::SetText(const std::string& text) {
    pending_.reset();
    shownLine_.reset();
    ShowSelectionBar(true);
    const bool putAside = program_.has_value();
    ShowProgramDocument();
    if (putAside && Bytes() == text) {
        // The program the run put aside comes back as it was: what a
        // replacement would leave, without copying it again.
        SendScintilla(SCI_EMPTYUNDOBUFFER);
        SendScintilla(SCI_GOTOPOS, 0UL);
        SendScintilla(SCI_SETXOFFSET, 0UL);
        CncDisp_Change();
        return;
    }
    ReplaceText(text);
}

void ProgramEditorView::ShowProgramDocument() {
    if (!program_) return;
    void* program = *program_;
    program_.reset();
    // Scintilla's own references: the box takes the program's document back
    // (the line windows' document goes with it), and ours is given up.
    SendScintilla(SCI_SETDOCPOINTER, 0UL, program);
    SendScintilla(SCI_RELEASEDOCUMENT, 0UL, program);
}

ProgramEditorView::~ProgramEditorView() {
    // The box ends with the document it was made with, as it expects.
    ShowProgramDocument();
}

void ProgramEditorView::ReplaceWindowText(const std::string& text) {
    const long events = SendScintilla(SCI_GETMODEVENTMASK);
    SendScintilla(SCI_SETMODEVENTMASK, 0UL);
    SendScintilla(SCI_SETUNDOCOLLECTION, 0UL);
    // Line by line while the box holds as many lines: a box whose number of
    // lines changes, even for a moment, repaints its scroll bars.
    std::vector<std::string_view> lines;
    for (size_t begin = 0;;) {
        const size_t end = text.find("\r\n", begin);
        lines.push_back(std::string_view(text).substr(begin, end == std::string::npos ? std::string::npos : end - begin));
        if (end == std::string::npos) break;
        begin = end + 2;
    }
    bool inPlace = SendScintilla(SCI_GETLINECOUNT) == static_cast<long>(lines.size());
    for (const std::string_view line : lines)
        if (line.find_first_of("\r\n") != std::string_view::npos) inPlace = false;
    if (inPlace) {
        for (size_t i = 0; i < lines.size(); ++i) {
            const long start = SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(i));
            const long end = SendScintilla(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(i));
            SendScintilla(SCI_SETTARGETRANGE, static_cast<unsigned long>(start), end);
            SendScintilla(SCI_REPLACETARGET, static_cast<uintptr_t>(lines[i].size()), lines[i].data());
        }
        // Line ends other than the window's own would leave other text.
        inPlace = SendScintilla(SCI_GETLENGTH) == static_cast<long>(text.size()) && Bytes() == text;
    }
    if (!inPlace) {
        SendScintilla(SCI_SETTARGETRANGE, 0UL, static_cast<long>(SendScintilla(SCI_GETLENGTH)));
        SendScintilla(SCI_REPLACETARGET, static_cast<uintptr_t>(text.size()), text.data());
    }
    SendScintilla(SCI_SETUNDOCOLLECTION, 1UL);
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    SendScintilla(SCI_SETMODEVENTMASK, static_cast<unsigned long>(events));
    CncDisp_Change();
}

void ProgramEditorView::ReplaceText(const std::string& text) {
    // The bytes go in as they are, NUL and 0x80..0xFF included: no QString
    // on the way, and no second copy of a large program. Without change
    // notices meanwhile (each would turn the whole text into a QString);
    // the core hears of the change once.
    const long events = SendScintilla(SCI_GETMODEVENTMASK);
    SendScintilla(SCI_SETMODEVENTMASK, 0UL);
    SendScintilla(SCI_SETUNDOCOLLECTION, 0UL);
    SendScintilla(SCI_CLEARALL);
    // Room for one byte more than Scintilla's terminating NUL: with no more
    // room than that, the first look at the text (SCI_GETCHARACTERPOINTER)
    // would move the whole program into a larger buffer.
    SendScintilla(SCI_ALLOCATE, static_cast<unsigned long>(text.size() + 2));
    SendScintilla(SCI_APPENDTEXT, static_cast<uintptr_t>(text.size()), text.data());
    SendScintilla(SCI_SETUNDOCOLLECTION, 1UL);
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    SendScintilla(SCI_SETMODEVENTMASK, static_cast<unsigned long>(events));
    SendScintilla(SCI_GOTOPOS, 0UL);
    CncDisp_Change();
}

void ProgramEditorView::ShowLineWindow(const std::string& text, int64_t lineStart, int64_t lineLength,
                                       int32_t color) {
    const bool waiting = pending_.has_value();
    // A window that waits is written over in place: one is asked for per
    // line of a run.
    if (!pending_) pending_ = LineWindow();
    pending_->text.assign(text);
    pending_->start = lineStart;
    pending_->length = lineLength;
    pending_->color = color;
    if (!pendingHook_) ApplyLineWindow();
    else if (!waiting) pendingHook_();
}

void ProgramEditorView::ApplyLineWindow() {
    if (!pending_) return;
    const LineWindow w = std::move(*pending_);
    pending_.reset();
    // The running line is told by its colour, which a selection bar would hide.
    ShowSelectionBar(false);
    if (!program_) {
        program_ = reinterpret_cast<void*>(static_cast<intptr_t>(SendScintilla(SCI_GETDOCPOINTER)));
        SendScintilla(SCI_ADDREFDOCUMENT, 0UL, *program_);
        SendScintilla(SCI_SETDOCPOINTER, 0UL, static_cast<void*>(nullptr));
        // A document of its own has the box's defaults, not the program's.
        SendScintilla(SCI_SETCODEPAGE, 0L);
        setEolMode(EolWindows);
    }
    ReplaceWindowText(w.text);
    const int64_t size = SendScintilla(SCI_GETLENGTH);
    const int64_t start = std::clamp<int64_t>(w.start, 0, size);
    const int64_t length = std::clamp<int64_t>(w.length, 0, size - start);
    // Its blanks run on far to the right: the caret stays at the line's start
    // and the view at the first column.
    SendScintilla(SCI_GOTOPOS, static_cast<unsigned long>(start));
    SendScintilla(SCI_SETXOFFSET, 0UL);
    shownLine_ = ShownLine{start, length};
    SetSelColor(w.color);
}

void ProgramEditorView::ShowSelectionBar(bool shown) {
    if (shown == selectionBarShown_) return;
    selectionBarShown_ = shown;
    if (shown) {
        setSelectionForegroundColor(palette().color(QPalette::Active, QPalette::HighlightedText));
        SendScintilla(SCI_SETSELALPHA, static_cast<unsigned long>(SC_ALPHA_NOALPHA));
    } else {
        resetSelectionForegroundColor();
        SendScintilla(SCI_SETSELALPHA, static_cast<unsigned long>(SC_ALPHA_TRANSPARENT));
    }
}

int64_t ProgramEditorView::TextLength() const {
    Settle();
    return SendScintilla(SCI_GETLENGTH);
}

int64_t ProgramEditorView::SelectionStart() const {
    const int64_t start = SendScintilla(SCI_GETSELECTIONSTART), end = SendScintilla(SCI_GETSELECTIONEND);
    if (shownLine_ && start == end && start == shownLine_->start) return shownLine_->start;
    return start;
}

int64_t ProgramEditorView::SelectionEnd() const {
    const int64_t start = SendScintilla(SCI_GETSELECTIONSTART), end = SendScintilla(SCI_GETSELECTIONEND);
    if (shownLine_ && start == end && start == shownLine_->start) return shownLine_->start + shownLine_->length;
    return end;
}

int64_t ProgramEditorView::SelStart() const {
    Settle();
    return SelectionStart();
}

std::string ProgramEditorView::TextRange(int64_t start, int64_t length) const {
    const int64_t size = TextLength();
    start = std::clamp<int64_t>(start, 0, size);
    length = std::clamp<int64_t>(length, 0, size - start);
    if (length == 0) return {};
    // Only a range that spans the editor's gap makes it move its text.
    const auto* data = reinterpret_cast<const char*>(static_cast<intptr_t>(
        SendScintilla(SCI_GETRANGEPOINTER, static_cast<unsigned long>(start), static_cast<long>(length))));
    return data ? std::string(data, static_cast<size_t>(length)) : std::string();
}


int64_t ProgramEditorView::SelLength() const {
    Settle();
    return SelectionEnd() - SelectionStart();
}

std::string ProgramEditorView::SelText() const {
    Settle();
    return std::string(Bytes().substr(static_cast<size_t>(SelStart()), static_cast<size_t>(SelLength())));
}

void ProgramEditorView::Select(int64_t start, int64_t length) {
    Settle();
    shownLine_.reset();
    const int64_t size = TextLength();
    start = std::clamp<int64_t>(start, 0, size);
    length = std::clamp<int64_t>(length, 0, size - start);
    SendScintilla(SCI_SETSEL, static_cast<unsigned long>(start), static_cast<long>(start + length));
}

void ProgramEditorView::ReplaceSel(const std::string& text) {
    Settle();
    const int64_t start = SelectionStart(), end = SelectionEnd();
    shownLine_.reset();
    // One step of Undo, as the replacement is one change.
    const UndoStep step(*this);
    SendScintilla(SCI_SETTARGETRANGE, static_cast<unsigned long>(start), static_cast<long>(end));
    SendScintilla(SCI_REPLACETARGET, static_cast<uintptr_t>(text.size()), text.data());
    SendScintilla(SCI_GOTOPOS, static_cast<unsigned long>(SendScintilla(SCI_GETTARGETEND)));
}

int64_t ProgramEditorView::Find(const std::string& what, int64_t start, int64_t end, bool wholeWord) {
    Settle();
    // The core's search, so the window finds exactly what the tests find.
    const int64_t found = FindInText(Bytes(), what, start, end, wholeWord);
    if (found >= 0) Select(found, static_cast<int64_t>(what.size()));
    return found;
}

int32_t ProgramEditorView::LineFromPosition(int64_t position) const {
    Settle();
    return static_cast<int32_t>(SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(position)));
}

void ProgramEditorView::Undo() {
    Settle();
    SendScintilla(SCI_UNDO);
}

void ProgramEditorView::SetSelColor(int32_t color) {
    Settle();
    // An RGB long is laid out as Scintilla's colours are. A new colour
    // restyles the whole box, scroll bars and frame included: only a change
    // is passed on.
    if (color != selColor_) {
        selColor_ = color;
        SendScintilla(SCI_INDICSETFORE, kSelColorIndicator, static_cast<long>(color));
    }
    SendScintilla(SCI_SETINDICATORCURRENT, kSelColorIndicator);
    SendScintilla(SCI_INDICATORFILLRANGE, static_cast<unsigned long>(SelStart()), static_cast<long>(SelLength()));
}

double ProgramEditorView::FontSize() const {
    return SendScintilla(SCI_STYLEGETSIZEFRACTIONAL, static_cast<unsigned long>(STYLE_DEFAULT)) / 100.0;
}

void ProgramEditorView::SetFontSize(double points) {
    if (std::abs(FontSize() - points) < 0.005) return;
    SendScintilla(SCI_STYLESETSIZEFRACTIONAL, static_cast<unsigned long>(STYLE_DEFAULT),
                  static_cast<long>(points * 100 + 0.5));
    ApplyDefaultStyle();
}

void ProgramEditorView::SetFontName(const std::string& name) {
    SendScintilla(SCI_STYLESETFONT, static_cast<uintptr_t>(STYLE_DEFAULT), name.c_str());
    ApplyDefaultStyle();
}

bool ProgramEditorView::event(QEvent* event) {
    // Ctrl+E belongs to the editor's key handler, not to the menu's shortcut.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_E && key->modifiers() == Qt::ControlModifier) {
            event->accept();
            return true;
        }
    }
    return QsciScintilla::event(event);
}

void ProgramEditorView::keyPressEvent(QKeyEvent* event) {
    int16_t code = static_cast<int16_t>(VirtualKeyOf(event->key()));
    int16_t shift = static_cast<int16_t>(ShiftStateOf(event->modifiers()));
    const int16_t before = code;
    CncDisp_KeyDown(code, shift);
    if (code != before) return;  // taken from the box
    int16_t character = static_cast<int16_t>(CharacterOf(*event));
    if (character != 0) CncDisp_KeyPress(character);
    QsciScintilla::keyPressEvent(event);
}

void ProgramEditorView::keyReleaseEvent(QKeyEvent* event) {
    QsciScintilla::keyReleaseEvent(event);
    CncDisp_KeyUp(static_cast<int16_t>(VirtualKeyOf(event->key())),
                  static_cast<int16_t>(ShiftStateOf(event->modifiers())));
}

void ProgramEditorView::mouseReleaseEvent(QMouseEvent* event) {
    QsciScintilla::mouseReleaseEvent(event);
    CncDisp_MouseUp();
    CncDisp_Click();
}

void ProgramEditorView::contextMenuEvent(QContextMenuEvent* event) { event->ignore(); }

void ProgramEditorView::dragEnterEvent(QDragEnterEvent* event) {
    if (DroppedFiles(event->mimeData()).empty()) event->ignore();
    else event->acceptProposedAction();
}

void ProgramEditorView::dragMoveEvent(QDragMoveEvent* event) {
    if (DroppedFiles(event->mimeData()).empty()) event->ignore();
    else event->acceptProposedAction();
}

void ProgramEditorView::dropEvent(QDropEvent* event) {
    const std::vector<std::string> files = DroppedFiles(event->mimeData());
    if (files.empty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    CncDisp_OLEDragDrop(files);
}

}  // namespace qv
