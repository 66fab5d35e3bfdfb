#include "engine/scene/describe.h"
#include "engine/scene/scene.h"
#include "engine/store/store.h"
#include "engine/ui/graphics/label.h"
#include "shell/scenes/fader_ui.h"
#include "shell/utilities/u5.h"

/// The small pieces around unlocking and advertising.
namespace marvek {

/// A trigger that sends the player to the garage, with the list of cars turned to the one found here.
class BmwSelectAndOpen : public Component {
public:
    void OnTriggerEnter(Collider&) override {
        constexpr int kFoundCar = 9;
        ProtectedStore().SetInt("SelCar", kFoundCar);
        FadeToScene("garage");
    }
};

/// Writes into its label why the game shows advertising.
class SubTexts : public Component {
public:
    void OnStart() override { Get<Label>()->SetText(GetSubscriptionInfo()); }

    static std::string GetSubscriptionInfo() {
        return U5::LangStr(
            "Dear user!\n"
            "To keep the project positive, we show users ads before using the tow truck. \n"
            "We apologize if advertising causes you inconvenience. \n"
            " Now there are bonuses for viewing ads! Each bonus gives a random opportunity, you choose which one! \n"
            "Thank you for being with us!",
            "Дорогой пользователь!\n"
            "Чтобы сохранить позитивное развитие проекта мы показываем пользователям рекламу перед использованием "
            "эвакуатора. \n"
            "Приносим извинения если реклама вызывает у вас неудобства.\n"
            " Теперь появились бонусы за просмотры рекламы! Каждый бонус дает случайную возможность, вы сами выбираете "
            "какую! \n"
            " Спасибо что вы с нами!");
    }
};

/// Takes a click and does nothing with it.
class BtnPaintShop : public Component {
public:
    void OnClick() {}
};

COMPONENT(BmwSelectAndOpen) {}

COMPONENT(SubTexts) {}

COMPONENT(BtnPaintShop) {
    METHODS(OnClick);
}

}  // namespace marvek
