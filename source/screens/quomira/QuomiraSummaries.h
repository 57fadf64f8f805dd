#pragma once

#include "datacenter/GameCenter.h"
#include "datacenter/records/EtfCalendarRecords.h"
#include "datacenter/records/FinancialRecords.h"
#include "engine/tables/RecordList.h"
#include "globalfunc/Geometry.h"
#include "screens/quomira/AnalyseQMInductionUI.h"

#include <string>
#include <vector>

// The basic-information block of a stock and the holdings view of an ETF,
// built from the data center's records. Main thread.
namespace quomira {

// The basic-information lines (each ending in "<br>") and the title line of
// a company-basics record; every server text is escaped for the HTML view.
void BasicInfoLines(const GameCenter::BasicData& basics, bool hasFutures, std::vector<std::string>& lines,
                    std::string& title);

// The wheel colour of an industry's colour index: entry index x 19 mod 384
// (mod the wheel's size should it be shorter); opaque white without a wheel.
ColorRGBA WheelColour(const std::vector<ColorRGBA>& wheel, int32_t index);

// The holdings, largest weight first, and their industries, largest share
// first, each with its colour and its pie sector. Holdings without an
// industry join no slice. When the weights do not add up to more than 0 there
// is no pie and no industry. Returns the data date (that of the last record).
std::string BuildEtfView(const RecordList<GameCenter::ETF_ShareHolding>& holdings,
                         const std::vector<ColorRGBA>& wheel, std::vector<EtfIndustrySlice>& slices,
                         std::vector<EtfHoldingRow>& rows);

} // namespace quomira
