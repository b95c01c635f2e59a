#pragma once

#include <QString>

namespace xl {

class PageForm;

// The services the report module asks of its host application.
class Host {
public:
  // YesNoCancel answers 1 yes, 2 no, 3 cancel.
  enum class Buttons { Ok, YesNo, YesNoCancel };

  virtual ~Host() = default;

  // Modal message box. With YesNo, `defaultButton` (1 or 2) is preselected.
  // Returns the button chosen, 1 for the first. A `detail` text, such as the
  // database's own message behind a failure, is shown with the text.
  virtual int messageBox(const QString& title, const QString& text, Buttons buttons = Buttons::Ok,
                         int defaultButton = 1, const QString& detail = QString()) = 0;
  // The pre-generation dialog w_xl314_001: 0 generate, 1 show the stored
  // report, 2 close the report window.
  virtual int openPreGenerationDialog() = 0;
  // The upload writer f_szyb: writes the upload file of the record held in
  // `record` (row 1) into `directory`; `reportType` is the station's lbs.
  // 1 when the file was written, -1 when not.
  virtual int f_szyb(const QString& directory, const PageForm& record, int reportType) = 0;
  // Shows a help topic.
  virtual int f_open_help(int topic) = 0;
  // The main frame's title.
  virtual void setMainTitle(const QString& title) = 0;
  virtual QString mainTitle() const = 0;
  // The busy (hourglass) pointer on or off.
  virtual void setBusyPointer(bool busy) = 0;
  // Asks the host to close the report window.
  virtual void closeReportWindow() = 0;
  // A short note in the main frame's status bar.
  virtual void showStatusMessage(const QString& text) = 0;
};

}  // namespace xl
