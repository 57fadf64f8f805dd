#pragma once

// The watch-list dialogs a page frame opens.
#include "screens/watchlist/AddStockBatchUI.h"
#include "screens/watchlist/AddStockUI.h"
#include "screens/watchlist/GroupEditUI.h"
