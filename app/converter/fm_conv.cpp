/*
 * Builds a unit converter window. A Units menu picks a category, and up to MaxFields labelled
 * fields, each with a real-number validator, show that category's units. Typing in one field
 * converts its value through the unit tables and fills the other fields; Busy stops those writes
 * from starting conversions of their own. A change that arrives while the engine is busy is held
 * as one pending field and run again when the engine is idle. Focusing a field names its unit in
 * the heading as the one converted from.
 */
#include "app/converter/fm_conv.h"

#include <QActionGroup>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

#include "app/common/decimal_format.h"
#include "app/common/engine_idle.h"
#include "app/converter/unit_tables.h"
#include "engine/engine_busy.h"
#include "platform/app_services.h"
#include "platform/edit.h"
#include "platform/flag_guard.h"

namespace {
// Names and captions come as UTF-8 string views, so the size is passed and no terminating zero is
// needed.
QString UnitText(int Category, int Unit) {
  const std::string_view N = UnitTables::UnitName(Category, Unit);
  return QString::fromUtf8(N.data(), qsizetype(N.size()));
}
QString CaptionOf(int Category) {
  const std::string_view C = UnitTables::CategoryCaption(Category);
  return QString::fromUtf8(C.data(), qsizetype(C.size()));
}
}  // namespace

TfmConv::TfmConv(QWidget* Owner) : TForm(Owner) {
  setObjectName(QStringLiteral("fmConv"));
  setWindowTitle(QStringLiteral("Units Convertor"));
  SetBorderStyle(bsDialog);
  auto* Main = new QVBoxLayout(this);
  MainMenu1 = new QMenuBar(this);
  QMenu* File = MainMenu1->addMenu(QStringLiteral("&File"));
  Exit1 = File->addAction(QStringLiteral("E&xit"));
  connect(Exit1, &QAction::triggered, this, Guarded([this] { Exit1Click(); }));
  QMenu* Units = MainMenu1->addMenu(QStringLiteral("&Units"));
  auto* Group = new QActionGroup(this);
  // Items are filed by category tag in the table's menu order. The action group makes their check
  // marks exclusive.
  for (int Tag : UnitTables::MenuOrder()) {
    QAction* Item = Units->addAction(CaptionOf(Tag));
    Item->setCheckable(true);
    Group->addAction(Item);
    UnitItems[size_t(Tag)] = Item;
    connect(Item, &QAction::triggered, this, Guarded([this, Tag] { UnitsClick(Tag); }));
  }
  Main->setMenuBar(MainMenu1);

  lbUnit = new QLabel(this);
  lbUnit->setObjectName(QStringLiteral("lbUnit"));
  QFont Bold = lbUnit->font();
  Bold.setBold(true);
  lbUnit->setFont(Bold);
  lbTo = new QLabel(this);
  lbTo->setObjectName(QStringLiteral("lbTo"));
  lbTo->setMinimumWidth(200);
  lbTo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  auto* Titles = new QHBoxLayout;
  Titles->addWidget(lbUnit);
  Titles->addStretch();
  Titles->addWidget(lbTo);
  Main->addLayout(Titles);

  auto* Fields = new QGridLayout;
  Fields->setHorizontalSpacing(8);
  // Fields run down columns of ten, each column pair holding a label and an edit. Field 11 goes to
  // row 0 of grid columns 2 and 3, which is why columns 1 and 3, the edits, stretch.
  for (int t = 1; t <= MaxFields; ++t) {
    auto* L = new QLabel(this);
    L->setObjectName(QStringLiteral("Label%1").arg(t));
    auto* E = new TEdit(this);
    E->setObjectName(QStringLiteral("edS%1").arg(t));
    // TagOf reads this property to find a field's number from a sender; any other widget gives 0.
    E->setProperty("Tag", t);
    E->setMinimumWidth(170);
    // The window watches each field's focus so it can name the unit converted from.
    E->installEventFilter(this);
    L->setBuddy(E);
    const int Row = (t - 1) % 10, Col = (t - 1) / 10;
    Fields->addWidget(L, Row, Col * 2);
    Fields->addWidget(E, Row, Col * 2 + 1);
    Labels[size_t(t)] = L;
    Edits[size_t(t)] = E;
  }
  Fields->setColumnStretch(1, 1);
  Fields->setColumnStretch(3, 1);
  Main->addLayout(Fields);
  Main->addStretch();

  // Creation: every field gets a validator whose range the category sets; no conversion runs
  // while the first category is put up.
  Category = 1;
  Busy = true;
  // Validators start with range 0..0 and no caption; UnitsClick gives them their category's range
  // and caption.
  for (int t = 1; t <= MaxFields; ++t)
    Validators[size_t(t)] = std::make_unique<Validates::TRealValidate>(
        0, 0, Edits[size_t(t)], this, QString(), [this](QLineEdit* Sender) { edSChange(Sender); });
  // Runs with Busy set, so it sets ranges, captions and empty texts without converting anything.
  UnitsClick(UnitTables::catLength);
  Busy = false;
  DoCreate();
}

TfmConv::~TfmConv() {
  // Reset in the body, so the validators disconnect while every edit still exists.
  for (auto& V : Validators) V.reset();
}

int TfmConv::TagOf(QObject* Sender) const {
  const auto* E = qobject_cast<QLineEdit*>(Sender);
  return E ? E->property("Tag").toInt() : 0;
}

bool TfmConv::eventFilter(QObject* Watched, QEvent* Event) {
  // The event still goes on to TForm's filter, so focus is not consumed here.
  if (Event->type() == QEvent::FocusIn && TagOf(Watched) > 0)
    RunGuarded([&] { edSEnter(static_cast<QLineEdit*>(Watched)); });
  return TForm::eventFilter(Watched, Event);
}

void TfmConv::UnitsClick(int Tag) {
  // The menu check and the heading are set before the range test, so an unknown tag still changes
  // the heading's text and nothing else.
  if (Tag >= 1 && Tag <= UnitTables::CategoryCount && UnitItems[size_t(Tag)])
    UnitItems[size_t(Tag)]->setChecked(true);
  lbUnit->setText(CaptionOf(Tag).remove(QLatin1Char('&')) + QStringLiteral(": "));
  if (Tag < 1 || Tag > UnitTables::CategoryCount) return;
  Category = Tag;
  const int Count = UnitTables::UnitCount(Category);
  for (int t = 1; t <= MaxFields; ++t) {
    // Every field gets the new range, label and caption, whether shown or not; fields past the
    // category's unit count are hidden and all are emptied.
    Validators[size_t(t)]->SetRange(UnitTables::LowLimit(Category, t),
                                    UnitTables::HighLimit(Category, t));
    Labels[size_t(t)]->setText(UnitText(Category, t));
    Validators[size_t(t)]->SetCaption(UnitText(Category, t).remove(QLatin1Char('&')));
    Labels[size_t(t)]->setVisible(t <= Count);
    Edits[size_t(t)]->clear();
    Edits[size_t(t)]->setVisible(t <= Count);
  }
  // With focus on a field, the heading is redone for the new category's unit; otherwise the target
  // label is emptied.
  if (TagOf(focusWidget()) > 0)
    edSEnter(static_cast<QLineEdit*>(focusWidget()));
  else
    lbTo->clear();
}

void TfmConv::edSEnter(QLineEdit* Sender) {
  const int Tag = TagOf(Sender);
  if (Tag > 0) lbTo->setText(UnitText(Category, Tag) + QStringLiteral(" to ..."));
}

void TfmConv::edSChange(QLineEdit* Sender) {
  const int s = TagOf(Sender);
  // Busy is set while this function writes fields, so those writes stop here instead of converting
  // again.
  if (Busy || s < 1 || s > MaxFields) return;
  // While the engine is busy, only the latest changed field is kept and one idle callback is
  // queued; a later change before it runs replaces the field instead of adding a call. The
  // QPointer lets the callback return if the window has gone.
  if (EngineBusy()) {
    const bool Queued = !FPendingField.isNull();
    FPendingField = Sender;
    if (!Queued)
      RunWhenIdle([Self = QPointer<TfmConv>(this)] {
        if (!Self) return;
        QLineEdit* Field = Self->FPendingField;
        // Cleared before the rerun, so a rerun that finds the engine busy again can queue anew.
        Self->FPendingField = nullptr;
        if (Field) Self->edSChange(Field);
      });
    return;
  }
  // Filling guards Busy over the writes below, so their change events stop at the Busy test.
  const TFlagGuard Filling(Busy);
  if (!Validators[size_t(s)]->IsValid()) {
    // What the other fields hold was converted from an earlier text: none of it is this one's.
    for (int t = 1; t <= MaxFields; ++t)
      if (t != s) Edits[size_t(t)]->clear();
    return;
  }
  // For example, typing 1 in a length field: GetValue gives 1, and each converted value whose unit
  // number lies in 1..MaxFields is written through FormatDecimal into that unit's edit.
  const Extended X = Validators[size_t(s)]->GetValue();
  for (const UnitTables::TConverted& C : UnitTables::ConvertAll(Category, s, X))
    if (C.Unit >= 1 && C.Unit <= MaxFields) Edits[size_t(C.Unit)]->setText(FormatDecimal(C.Value));
}
