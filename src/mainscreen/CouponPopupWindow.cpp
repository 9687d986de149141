#include "mainscreen/CouponPopupWindow.h"

CouponPopupWindow::~CouponPopupWindow() = default;
