// One application per test, closed after the test whatever its outcome. Kept apart from
// navigateur.ts, which benchmarks load outside the test runner.
import { afterEach } from 'vitest';
import { ouvrirApplication, type OptionsSession, type Session } from './navigateur';

/** Called at the top of a test file; what it returns opens the application for the running test. */
export function applicationParTest(): (options?: OptionsSession) => Promise<Session> {
  let session: Session | undefined;
  afterEach(async () => {
    await session?.fermer();
    session = undefined;
  });
  return async (options) => {
    session = await ouvrirApplication(options);
    return session;
  };
}
