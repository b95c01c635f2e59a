#pragma once

#include "forms/page_form.h"
#include "host/host.h"
#include "host/host_values.h"
#include "platform/result.h"
#include "platform/sql_connection.h"
#include "window/report_context.h"
#include "window/working_values.h"

#include <QObject>
#include <QString>
#include <array>
#include <functional>

namespace xl {

// The report window w_xl314 without widgets: its working values, the eight
// page forms dw_1 ... dw_8, the period texts of sle_1 / sle_2, the enabled
// tab pages and the fill flag ii_fs (in values().ii_fs). Its event handlers
// are plain methods; ReportWindowView draws the state and forwards the
// user's actions here.
class ReportWindow : public QObject {
  Q_OBJECT
public:
  static constexpr int kPages = 8;
  static constexpr int kHelpTopic = 116;

  // The commands that the layers above supply: the generate command (cb_1),
  // the upload (cb_2), the save (ue_update) and the reaction of a page form
  // to a typed change (form number 1 ... 8 for dw_1 ... dw_8). closeQuery is
  // asked before the window closes and returns whether it may.
  struct Commands {
    std::function<void(ReportWindow&)> generate;
    std::function<void(ReportWindow&)> upload;
    std::function<void(ReportWindow&)> save;
    std::function<void(ReportWindow&, int form, int row, const QString& column, const QString& text)> itemChanged;
    std::function<bool(ReportWindow&)> closeQuery;
  };

  // Creation: the working values start at 0 or the empty text (the per
  // model group arrays with no element assigned), page 1 is the only enabled
  // page and selected, and the page forms get their form objects: dw_1 ...
  // dw_8 d_xl314_002 ... d_xl314_009, with d_xl314_0046 in dw_3.
  ReportWindow(const HostValues& host, SqlConnection& sqlca, Host& services, QObject* parent = nullptr);

  void setCommands(Commands commands) { commands_ = std::move(commands); }

  const HostValues& host() const { return host_; }
  SqlConnection& sqlca() { return sqlca_; }
  Host& services() { return services_; }
  WorkingValues& values() { return values_; }
  const WorkingValues& values() const { return values_; }
  ReportContext context() { return ReportContext{host_, sqlca_, values_}; }

  // dw_1 ... dw_8 by number.
  PageForm& form(int number) { return *forms_.at(static_cast<size_t>(number - 1)); }
  PageForm& dw_1() { return form(1); }
  PageForm& dw_2() { return form(2); }
  PageForm& dw_3() { return form(3); }
  PageForm& dw_4() { return form(4); }
  PageForm& dw_5() { return form(5); }
  PageForm& dw_6() { return form(6); }
  PageForm& dw_7() { return form(7); }
  PageForm& dw_8() { return form(8); }

  // The caption of tab page 1 ... 8.
  static QString pageCaption(int page);

  // Tab pages 1 ... 8.
  bool pageEnabled(int page) const { return pagesEnabled_.at(static_cast<size_t>(page - 1)); }
  void setPageEnabled(int page, bool enabled);
  int selectedPage() const { return selectedPage_; }
  // Selecting a disabled page has no effect; returns whether it is selected.
  bool selectPage(int page);

  // The period fields. setSle*Text is the program setting a text: it raises
  // no check. userEdited*Text is the user's change, which runs the check when
  // the field is left or confirmed (the modified event).
  QString sle_1() const { return sle1_; }
  QString sle_2() const { return sle2_; }
  void setSle1Text(const QString& text);
  void setSle2Text(const QString& text);
  void userEditedSle1(const QString& text);
  void userEditedSle2(const QString& text);
  // The field is left or its entry confirmed: raises its modified event when
  // the user has changed the text since the last time.
  void finishSle1Edit();
  void finishSle2Edit();

  // Events of the window and its controls. close() also asks the host to
  // take the window away; it runs once, and returns false when the close
  // query kept the window open (true when it is closed).
  void open();
  // Opens as `opened` was, a window on the same host and connection just
  // opened and showing no report yet: with the station parameters it read,
  // reading none. Several windows of one station so cost one read.
  void openAs(const ReportWindow& opened);
  bool close();
  void ue_help();
  void ue_update();
  void ue_cancel();
  void sle_1_modified();
  void sle_2_modified();
  void cb_1_clicked();
  void cb_2_clicked();

  bool isOpen() const { return open_; }

  // Whether a report form of pages 2 to 8 holds changes that no save has
  // stored.
  bool hasUnsavedChanges() const;
  // A save has stored every change of the pages: tells the views that what
  // the pages hold is now stored.
  void noteSaved() { emit reportShown(); }

  // Whether the figures the window holds are complete; else why not: the
  // first failure of reading the window's parameters at open or of the last
  // report read (database text included). Incomplete figures are never
  // saved.
  Status figuresComplete() const { return openOutcome_ ? reportOutcome_ : openOutcome_; }
  // The outcome of a report read (a generation, the load of a stored
  // report). A failure is told the user at once.
  void setReportOutcome(Status outcome);
  // What the user is told of such a failure.
  static QString incompleteNotice(const QString& failure);

signals:
  void pagesChanged();
  void periodTextsChanged();
  // The input focus goes back into sle_1 (1) or sle_2 (2).
  void focusRequested(int field);
  // cb_1 has done its work: the pages may hold another report.
  void reportShown();
  void closed();

private:
  // open() and openAs(): `readStation` sets the station parameters and openOutcome_.
  template <typename ReadStation>
  void open(ReadStation readStation);
  const HostValues& host_;
  SqlConnection& sqlca_;
  Host& services_;
  WorkingValues values_;
  std::array<PageForm*, kPages> forms_{};
  std::array<bool, kPages> pagesEnabled_{};
  int selectedPage_ = 1;
  QString sle1_;
  QString sle2_;
  bool sle1Modified_ = false;
  bool sle2Modified_ = false;
  bool open_ = false;
  Status openOutcome_;
  Status reportOutcome_;
  Commands commands_;
};

}  // namespace xl
