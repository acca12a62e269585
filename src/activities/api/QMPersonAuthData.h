#pragma once
// The talent screens as their storyboard ("PersonAuthData") names them: the application form
// "QMCommitMyAuthDataViewController" and the review details "QMCheckTalentInfoViewController".
#include <memory>
#include <string>

class QMTalentInfoModel;
class UIViewController;

namespace QMPersonAuthData {
// A new screen for the identifier; nothing for an unknown one.
std::shared_ptr<UIViewController> instantiateViewControllerWithIdentifier(const std::string& identifier);
// Hands the review details the application the card holds (nothing fills it yet).
void setInfoModel(const std::shared_ptr<UIViewController>& review, const std::shared_ptr<QMTalentInfoModel>& model);
}  // namespace QMPersonAuthData
