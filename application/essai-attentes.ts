// Test set-up: a wait for the screen gives up after 10 s, not 1 s, so that a busy machine running
// several test files at once never turns a correct screen into a failure. A wait still ends as
// soon as what it waits for is there.
import { configure } from '@testing-library/dom';

configure({ asyncUtilTimeout: 10_000 });
