/*
 * Holds the table that ties each subcommand's name to its help text, a flag and the function that
 * runs it. CommandRun::parse looks the running command up by name and starts a widget application
 * when its needsWidgets is set. A new subcommand therefore needs a row here as well as its own
 * function.
 */
#include "app/command.h"
#include "app/command_batch.h"
#include "app/command_check_db.h"
#include "app/command_data_dictionary.h"
#include "app/command_demo_data.h"
#include "app/command_explain.h"
#include "app/command_export.h"
#include "app/command_generate.h"
#include "app/command_gui.h"
#include "app/command_history.h"
#include "app/command_overview.h"
#include "app/command_report.h"
#include "app/command_review.h"
#include "app/command_screenshot.h"
#include "app/command_settings.h"
#include "app/command_trend.h"
#include "app/command_upload.h"

namespace xl {

// The subcommands in the order xl314 help lists them.
const std::vector<Command>& commands() {
  // Built on the first call and kept until the program ends, so references into it stay valid. The
  // flag belongs to the whole command, not to an option: overview builds its view even for plain
  // CSV, and trend has its application started for --json too.
  static const std::vector<Command> list{
      {"batch", "集团月报：每个服务站生成、保存、上载 (--period YYYY-MM，多个服务站同时进行)", false, runBatchCommand},
      {"check-db", "检查月报读写的表及其索引是否损坏", false, runCheckDb},
      {"data-dictionary", "月报读写的表、列和工作值及其含义 (Markdown)", false, runDataDictionary},
      {"demo-data", "创建月报所需的表并写入演示服务站的数据", false, runDemoData},
      {"explain", "本月生成的数字所依据的明细 (--json 或 --csv)；--list 列出数字", false, runExplain},
      {"export", "把月报窗口显示的月报导出为 PDF、Excel 或 CSV 文件", true, runExport},
      {"generate", "生成当前月份的月报数据并以 JSON 输出全部工作值 (不写入数据库)", false, runGenerate},
      {"gui", "主窗口和售后服务月报窗口 (无命令时的缺省)", true, runGui},
      {"history", "一个月份的月报数字被保存修改的记录 (--period YYYY-MM [--column C])", false, runHistory},
      {"overview", "集团月报概况：每个服务站该月月报的状态和主要数字 (CSV 或 --png 图片)", true, runOverview},
      {"report", "月报窗口对一个月份显示的内容 (--json 或 --text)", false, runReport},
      {"review", "一个月份的月报中待核对的数字 (--json 或 --text)；有时退出码 3", false, runReview},
      {"screenshot", "把月报窗口的第 N 页存为 PNG 图片", true, runScreenshot},
      {"settings", "生效的设置值及其来源 (默认值、系统和用户的设置文件、--settings、命令行)", false, runSettings},
      {"trend", "一个指标两年逐月的走势 (--json 或 --png FILE)", true, runTrend},
      {"upload", "把一个月份已存的月报写成上载文件 (--period YYYY-MM)", false, runUpload},
  };
  return list;
}

}  // namespace xl
