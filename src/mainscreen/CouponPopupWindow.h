#pragma once
#include "engine/core/Behaviour.h"

// The coupon entry popup.
class CouponPopupWindow : public engine::Behaviour {
public:
    ~CouponPopupWindow() override;
};
