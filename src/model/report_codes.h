#pragma once

namespace xl {

// The fill flag ii_fs: what the report window's pages hold.
inline constexpr int kFillNotLoaded = 10;  // from opening until the first report is loaded
inline constexpr int kFillStored = 0;      // a stored report is shown
inline constexpr int kFillGenerated = 1;   // a fresh generation is shown

// The report type of the station, dxl022.lbs (ii_bs): it chooses the page-4
// form and the counting method.
inline constexpr int kReportTypePerModelGroup = 0;  // counts per model group (wf_jdtc), page-4 form d_xl314_0046
inline constexpr int kReportTypeByOrderType = 1;    // counts by order type (wf_adtc), page-4 form d_xl314_004

// The order types, the first two characters of the repair order number
// dxl013.cwtdh.
inline constexpr char kFirstServiceType[] = "0-";    // 首保
inline constexpr char kWarrantyClaimType[] = "1-";   // 索赔
inline constexpr char kMaintenanceType[] = "2-";     // 保养
inline constexpr char kGeneralRepairType3[] = "3-";  // 一般维修, as are "4-" and "7-"
inline constexpr char kGeneralRepairType4[] = "4-";
inline constexpr char kGeneralRepairType7[] = "7-";
inline constexpr char kBodyPaintType[] = "5-";     // 钣金/油漆
inline constexpr char kRepeatRepairType[] = "6-";  // 重复维修
inline constexpr char kPreDeliveryType[] = "8-";   // PDI

// The order status codes, dxl013.cxlzt.
inline constexpr char kStatusOne[] = "1";       // settled at once (the status-1 rule)
inline constexpr char kStatusTwo[] = "2";       // settled against an invoice number cfph
inline constexpr char kStatusInternal[] = "3";  // an internal order of another department

}  // namespace xl
