/*
 * Provides a table widget whose cell texts live in a map keyed by column and row, apart from the
 * widget's items, so texts outside the current size survive and reappear when the grid grows.
 * Refresh rebuilds every item from that map and styles the leading fixed rows and columns as
 * headers. User edits flow back through ItemChanged into the map and out as SetEditText. FUpdating
 * is raised around the program's own writes so that the item and current-cell signals they cause
 * are ignored. Current-cell changes, arrow moves and Tab are kept off the headers, OnSelectCell
 * may veto a move, and OnKeyDown may consume a key.
 */
#include "platform/string_grid.h"

#include "platform/app_services.h"
#include "platform/edit.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>

#include <algorithm>
#include <string>

#include "platform/number_text.h"

// Shortens an over-wide number by printing its value with fewer significant digits, from 17 down
// to 1, until it fits in Room pixels. A text that already fits, does not read as a number, or fits
// at no precision is returned unchanged.
QString FitNumberText(const QString& Text, const QFontMetrics& Metrics, int Room) {
  if (Metrics.horizontalAdvance(Text) <= Room) return Text;
  const std::string S = Text.trimmed().toStdString();
  double V = 0;
  if (!TryTextToFloat(S, V)) return Text;
  for (int Digits = 17; Digits >= 1; --Digits) {
    const QString T = QString::fromStdString(FormatGeneral(V, Digits));
    if (Metrics.horizontalAdvance(T) <= Room) return T;
  }
  return Text;
}

namespace {
// Qt's line edit holds 32767 characters; a cell may hold a longer text (a pasted field), and an
// editor that cut it would put the cut text back into the cell. The editor opens on its text
// selected whole, shown from its start like every field's.
class TWholeTextDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem& Option,
                        const QModelIndex& Index) const override {
    // The base delegate makes the editor before the view fills it with the cell's text, so
    // SetUpField applies to the editor from its first text on.
    QWidget* Editor = QStyledItemDelegate::createEditor(Parent, Option, Index);
    SetUpField(qobject_cast<QLineEdit*>(Editor));
    return Editor;
  }
};

class TNumberCellDelegate : public TWholeTextDelegate {
 public:
  using TWholeTextDelegate::TWholeTextDelegate;

 protected:
  void initStyleOption(QStyleOptionViewItem* O, const QModelIndex& Index) const override {
    TWholeTextDelegate::initStyleOption(O, Index);
    // Measuring (no cell yet) takes the whole text.
    if (O->rect.isEmpty() || O->text.isEmpty()) return;
    const QStyle* Style = O->widget ? O->widget->style() : QApplication::style();
    // Room is the cell's width less a margin on each side, that margin being the style's
    // focus-frame margin plus one: with a style margin of 2, a 64-pixel cell leaves 58 pixels for
    // the text.
    const int Margin = Style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, O->widget) + 1;
    O->text = FitNumberText(O->text, O->fontMetrics, O->rect.width() - 2 * Margin);
  }
};
}  // namespace

// Number cells keep the whole-text editor and add the fitting of numbers to the cell width.
void TStringGrid::SetNumberCells() { setItemDelegate(new TNumberCellDelegate(this)); }

TStringGrid::TStringGrid(QWidget* Parent) : QTableWidget(Parent) {
  // A new grid is 5 by 5 with no headers drawn and no editing until SetEditing is called. Refresh
  // creates its items before itemChanged is connected, so that filling them emits nothing.
  setItemDelegate(new TWholeTextDelegate(this));
  horizontalHeader()->hide();
  verticalHeader()->hide();
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  QTableWidget::setRowCount(5);
  QTableWidget::setColumnCount(5);
  SetDefaultColWidth(64);
  SetDefaultRowHeight(24);
  Refresh();
  connect(this, &QTableWidget::itemChanged, this, &TStringGrid::ItemChanged);
  connect(this, &QTableWidget::currentCellChanged, this, &TStringGrid::CurrentCellChanged);
  connect(this, &QTableWidget::cellClicked, this, [this] { emit Click(); });
}

void TStringGrid::StyleItem(QTableWidgetItem* Item, int ACol, int ARow) const {
  // Fixed cells are only enabled, neither selectable nor editable, and are drawn in the button
  // colour; data cells are editable only while FEditing is set.
  const bool Fixed = IsFixed(ACol, ARow);
  Qt::ItemFlags F = Qt::ItemIsEnabled;
  if (!Fixed) {
    F |= Qt::ItemIsSelectable;
    if (FEditing) F |= Qt::ItemIsEditable;
  }
  Item->setFlags(F);
  Item->setBackground(Fixed ? palette().button() : QBrush());
}

void TStringGrid::Refresh() {
  // FUpdating keeps the writes below from reaching ItemChanged, which would otherwise copy each
  // one back into FCells and emit SetEditText for it.
  FUpdating = true;
  for (int r = 0; r < rowCount(); ++r)
    for (int c = 0; c < columnCount(); ++c) {
      QTableWidgetItem* I = item(r, c);
      if (!I) {
        // Every cell gets an item here, so the later writes through item() find one.
        I = new QTableWidgetItem;
        setItem(r, c, I);
      }
      auto it = FCells.find({c, r});
      I->setText(it == FCells.end() ? QString() : it->second);
      StyleItem(I, c, r);
    }
  FUpdating = false;
  KeepCurrentOnData();
}

bool TStringGrid::HasDataCells() const {
  // Data cells exist only when at least one row and one column lie past the fixed ones.
  return FFixedRows < rowCount() && FFixedCols < columnCount();
}

// A header cell that became current (the grid shrank to its headers and grew again, or the
// program asked for it) gives way to the nearest data cell.
void TStringGrid::KeepCurrentOnData() {
  const int r = currentRow(), c = currentColumn();
  // Nothing moves when there is no current cell, when it is already a data cell, or when the grid
  // holds only headers. The move runs with FUpdating clear, so CurrentCellChanged and OnSelectCell
  // see it.
  if (r < 0 || c < 0 || !IsFixed(c, r) || !HasDataCells()) return;
  setCurrentCell(std::max(r, FFixedRows), std::max(c, FFixedCols));
}

void TStringGrid::SetRowCount(int Value) {
  // Negative counts become 0, and an unchanged count skips the Refresh. The resize itself is
  // muted; Refresh then makes the new items and reloads their texts from FCells.
  Value = std::max(Value, 0);
  if (Value == rowCount()) return;
  FUpdating = true;
  QTableWidget::setRowCount(Value);
  FUpdating = false;
  Refresh();
}

void TStringGrid::SetColCount(int Value) {
  Value = std::max(Value, 0);
  if (Value == columnCount()) return;
  FUpdating = true;
  QTableWidget::setColumnCount(Value);
  FUpdating = false;
  Refresh();
}

void TStringGrid::SetFixedRows(int Value) {
  // The count is not limited to the grid's size; Refresh restyles every cell and moves a current
  // cell that has become a header.
  FFixedRows = std::max(Value, 0);
  Refresh();
}

void TStringGrid::SetFixedCols(int Value) {
  FFixedCols = std::max(Value, 0);
  Refresh();
}

QString TStringGrid::GetCell(int ACol, int ARow) const {
  // The map is read, so cells outside the grid answer too, and a cell with no entry gives an empty
  // text.
  auto it = FCells.find({ACol, ARow});
  return it == FCells.end() ? QString() : it->second;
}

void TStringGrid::SetCell(int ACol, int ARow, const QString& Text) {
  // Negative coordinates are ignored, and an empty text removes the entry, so the map holds only
  // non-empty texts.
  if (ACol < 0 || ARow < 0) return;
  if (Text.isEmpty())
    FCells.erase({ACol, ARow});
  else
    FCells[{ACol, ARow}] = Text;
  // The item is written only for a cell inside the grid, muted so that a program write emits no
  // SetEditText.
  if (ARow < rowCount() && ACol < columnCount()) {
    FUpdating = true;
    if (QTableWidgetItem* I = item(ARow, ACol)) I->setText(Text);
    FUpdating = false;
  }
}

void TStringGrid::ClearCells() {
  FCells.clear();
  Refresh();
}

void TStringGrid::SetCol(int ACol) {
  // An out-of-range column is ignored. The row is kept, but it becomes the first data row when
  // there is no current row or the current one is a header.
  if (ACol >= 0 && ACol < columnCount()) setCurrentCell(std::max(currentRow(), FFixedRows), ACol);
}

void TStringGrid::SetRow(int ARow) {
  if (ARow >= 0 && ARow < rowCount()) setCurrentCell(ARow, std::max(currentColumn(), FFixedCols));
}

void TStringGrid::SetEditing(bool Value) {
  FEditing = Value;
  // Editing opens on a double click, the edit key or any typed key; Refresh then updates every
  // item's editable flag.
  setEditTriggers(Value ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed
                        : QAbstractItemView::NoEditTriggers);
  Refresh();
}

void TStringGrid::SetDefaultColWidth(int Width) {
  horizontalHeader()->setDefaultSectionSize(Width);
}

void TStringGrid::SetDefaultRowHeight(int Height) {
  // The minimum section size is lowered first, because the header keeps no section below its
  // minimum.
  verticalHeader()->setMinimumSectionSize(1);
  verticalHeader()->setDefaultSectionSize(Height);
}

void TStringGrid::ItemChanged(QTableWidgetItem* Item) {
  // Program writes are muted by FUpdating, so only user edits reach the map and the SetEditText
  // signal.
  if (FUpdating || !Item) return;
  const int c = Item->column(), r = Item->row();
  if (Item->text().isEmpty())
    FCells.erase({c, r});
  else
    FCells[{c, r}] = Item->text();
  const QString Text = Item->text();
  RunGuarded([&] { emit SetEditText(c, r, Text); });
}

void TStringGrid::CurrentCellChanged(int Row, int Col, int PrevRow, int PrevCol) {
  if (FUpdating || Row < 0 || Col < 0) return;
  // A header that becomes current while data cells exist is left at once: back to the previous
  // cell when that was a data cell still inside the grid, else to the nearest data cell.
  if (IsFixed(Col, Row) && HasDataCells()) {
    // A click on a header leaves the current cell where it was.
    const bool Back = PrevRow >= 0 && PrevCol >= 0 && !IsFixed(PrevCol, PrevRow) &&
                      PrevRow < rowCount() && PrevCol < columnCount();
    FUpdating = true;
    if (Back)
      setCurrentCell(PrevRow, PrevCol);
    else
      setCurrentCell(std::max(Row, FFixedRows), std::max(Col, FFixedCols));
    FUpdating = false;
    // Only a move to a different cell goes through the checks again, as a selection with no
    // previous cell, so that OnSelectCell hears of it; a return to the old cell needs no check.
    if (!Back) CurrentCellChanged(currentRow(), currentColumn(), -1, -1);
    return;
  }
  if (!OnSelectCell) return;
  bool CanSelect = true;
  // A handler that fails counts as refusing the cell.
  if (!RunGuarded([&] { OnSelectCell(Col, Row, CanSelect); })) CanSelect = false;
  // Never back onto a header (the old cell may have just become one).
  if (!CanSelect && PrevRow >= 0 && PrevCol >= 0 && !IsFixed(PrevCol, PrevRow)) {
    FUpdating = true;
    setCurrentCell(PrevRow, PrevCol);
    FUpdating = false;
  }
}

void TStringGrid::keyPressEvent(QKeyEvent* Event) {
  // The key handler runs only while no cell editor is open, and setting Key to 0 consumes the key
  // so the table's own handling is skipped.
  if (OnKeyDown && !EditorMode()) {
    int Key = Event->key();
    RunGuarded([&] { OnKeyDown(Key, Event->modifiers()); });
    if (Key == 0) {
      Event->accept();
      return;
    }
  }
  QTableWidget::keyPressEvent(Event);
}

// Keys move within the data cells: Tab past a row's end goes to the next row's first data cell
// (from the last cell back to the first), Shift+Tab the other way, and every other move stops
// at the headers.
QModelIndex TStringGrid::moveCursor(CursorAction Action, Qt::KeyboardModifiers Modifiers) {
  if (!HasDataCells()) return QTableWidget::moveCursor(Action, Modifiers);
  const int Rows = rowCount(), Cols = columnCount();
  int r = currentRow(), c = currentColumn();
  // Without a current cell, any move lands on the first data cell.
  if (r < 0 || c < 0) return model()->index(FFixedRows, FFixedCols, rootIndex());
  if (Action == MoveNext) {
    // From a header column, Tab starts at the first data column. With one fixed row and column in
    // a 5 by 5 grid, Tab from row 2, column 4 goes to row 3, column 1, and from row 4, column 4 it
    // goes back to row 1, column 1.
    c = std::max(c, FFixedCols) + 1;
    if (c >= Cols) {
      c = FFixedCols;
      r = r + 1 >= Rows ? FFixedRows : std::max(r + 1, FFixedRows);
    }
  } else if (Action == MovePrevious) {
    c = std::max(c, FFixedCols) - 1;
    if (c < FFixedCols) {
      c = Cols - 1;
      // In that grid, Shift+Tab from row 1, column 1 wraps to row 4, column 4.
      r = r - 1 < FFixedRows ? Rows - 1 : r - 1;
    }
  } else {
    const QModelIndex To = QTableWidget::moveCursor(Action, Modifiers);
    if (!To.isValid()) return To;
    // Other moves take the table's own step, and a landing on a header is pushed to the first data
    // row or column.
    r = std::max(To.row(), FFixedRows);
    c = std::max(To.column(), FFixedCols);
  }
  return model()->index(r, c, rootIndex());
}

void TStringGrid::focusInEvent(QFocusEvent* Event) {
  QTableWidget::focusInEvent(Event);
  RunGuarded([this] { emit Enter(); });
}

void TStringGrid::focusOutEvent(QFocusEvent* Event) {
  QTableWidget::focusOutEvent(Event);
  // The cell editor taking the focus is not leaving the grid.
  if (!EditorMode()) RunGuarded([this] { emit Exit(); });
}
