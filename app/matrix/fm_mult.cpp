/*
 * Builds the prompt dialog that asks for one expression: a label tied to a single line edit, with
 * OK, Cancel and Help buttons, where OK is the default. OK and Cancel close the dialog with their
 * modal results. RunMatrixModal shows any form through the installed runner when there is one.
 */
#include "app/matrix/fm_mult.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/common/help_topics.h"
#include "platform/app_services.h"
#include "platform/edit.h"
#include "platform/help.h"

TfmMult* fmMult = nullptr;

namespace {
TMatrixModalRunner& Runner() {
  // A function-local static, so the runner exists before any caller installs one.
  static TMatrixModalRunner R;
  return R;
}
}  // namespace

void SetMatrixModalRunner(TMatrixModalRunner R) { Runner() = std::move(R); }

TModalResult RunMatrixModal(TForm& Form) { return Runner() ? Runner()(Form) : Form.ShowModal(); }

TfmMult::TfmMult(QWidget* Owner) : TForm(Owner) {
  setObjectName(QStringLiteral("fmMult"));
  SetBorderStyle(bsDialog);
  auto* Layout = new QVBoxLayout(this);
  Label1 = new QLabel(QStringLiteral("Expession"), this);
  Edit1 = new TEdit(this);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit1->setMinimumWidth(260);
  Label1->setBuddy(Edit1);
  Layout->addWidget(Label1);
  Layout->addWidget(Edit1);
  auto* Buttons = new QHBoxLayout;
  OKBtn = new QPushButton(QStringLiteral("&OK"), this);
  CancelBtn = new QPushButton(QStringLiteral("&Cancel"), this);
  HelpBtn = new QPushButton(QStringLiteral("&Help"), this);
  OKBtn->setDefault(true);
  Buttons->addStretch();
  Buttons->addWidget(OKBtn);
  Buttons->addWidget(CancelBtn);
  Buttons->addWidget(HelpBtn);
  Layout->addLayout(Buttons);
  SetButtonModalResult(OKBtn, mrOk);
  SetButtonModalResult(CancelBtn, mrCancel);
  connect(HelpBtn, &QPushButton::clicked, this, Guarded([] { ShowHelpContext(HelpMatrixPrompt); }));
  DoCreate();
}

void TfmMult::FormShow() { Edit1->setFocus(Qt::OtherFocusReason); }
