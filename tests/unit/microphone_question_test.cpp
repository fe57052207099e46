/*
 * Checks how the game and login windows answer a page's request for the microphone, with a fake
 * toolkit that records the questions and fake browsers that record the answers. Requests in the
 * game window give nothing until RunPosted runs the queued work, which asks the question and
 * answers the page. Both tests read those records afterwards, and the state a query reports must
 * agree with the answers given.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "unit/client_fixture.h"

namespace {

using browser::PermissionState;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kHost = "s12.game.op14.test";

class MicrophoneQuestionTest : public ClientTest {
 protected:
  void SetUp() override { Start(); }
  // Third form the toolkit holds; at() throws when fewer were made.
  fake::FakeForm& gameForm() { return *toolkit.forms.at(2); }
};

// The player's answer holds for the host's later requests, and the page is told it.
class MicrophoneAnswerTest : public MicrophoneQuestionTest,
                             public ::testing::WithParamInterface<bool> {};

TEST_P(MicrophoneAnswerTest, AsksOnceForEachHostFromTheMessageLoop) {
  const bool yes = GetParam();
  toolkit.answerYes = yes;
  EXPECT_EQ(game->RaiseMicrophoneQuery(kHost), PermissionState::Prompt);
  game->RaiseMicrophoneRequest(kHost);
  game->RaiseMicrophoneRequest(kHost);
  // Not from inside the engine's event; one question for both requests.
  EXPECT_THAT(toolkit.questions, IsEmpty());
  EXPECT_THAT(game->microphoneAnswers, IsEmpty());
  toolkit.RunPosted();
  ASSERT_EQ(toolkit.questions.size(), 1U);
  EXPECT_EQ(toolkit.questions[0].owner, &gameForm());
  EXPECT_EQ(toolkit.questions[0].text,
            "游戏页面（s12.game.op14.test）请求使用麦克风，您是否允许？");
  EXPECT_EQ(toolkit.questions[0].title, "麦克风权限");
  EXPECT_THAT(game->microphoneAnswers, ElementsAre(yes, yes));

  // The reply is flipped so that a second question would show: with yes true, asking again would
  // add false below instead of a third true.
  toolkit.answerYes = !yes;
  game->RaiseMicrophoneRequest(kHost);
  toolkit.RunPosted();
  EXPECT_EQ(toolkit.questions.size(), 1U);
  EXPECT_THAT(game->microphoneAnswers, ElementsAre(yes, yes, yes));
  EXPECT_EQ(game->RaiseMicrophoneQuery(kHost),
            yes ? PermissionState::Granted : PermissionState::Denied);

  // Another host is asked about anew.
  EXPECT_EQ(game->RaiseMicrophoneQuery("s13.game.op14.test"), PermissionState::Prompt);
  game->RaiseMicrophoneRequest("s13.game.op14.test");
  toolkit.RunPosted();
  ASSERT_EQ(toolkit.questions.size(), 2U);
  EXPECT_EQ(toolkit.questions[1].text,
            "游戏页面（s13.game.op14.test）请求使用麦克风，您是否允许？");
  // The flipped reply is still set, so the fourth answer comes from this host's own question and
  // not from the first host's.
  EXPECT_THAT(game->microphoneAnswers, ElementsAre(yes, yes, yes, !yes));
}

INSTANTIATE_TEST_SUITE_P(YesAndNo, MicrophoneAnswerTest, ::testing::Bool());

// The login page is refused at once, without a question, and told so.
TEST_F(MicrophoneQuestionTest, TheLoginPageIsRefusedWithoutAQuestion) {
  // With yes ready as the reply, the false below cannot have come from a question.
  toolkit.answerYes = true;
  login->RaiseMicrophoneRequest("login14.op14.test");
  toolkit.RunPosted();
  EXPECT_THAT(toolkit.questions, IsEmpty());
  EXPECT_THAT(login->microphoneAnswers, ElementsAre(false));
  EXPECT_EQ(login->RaiseMicrophoneQuery("login14.op14.test"), PermissionState::Denied);
}

}  // namespace
