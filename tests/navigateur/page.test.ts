// The entry page as a browser receives it.
import { afterEach, describe, expect, it } from 'vitest';
import { ouvrirApplication, type Session } from './outils/navigateur';

let session: Session | undefined;
afterEach(async () => {
  await session?.fermer();
  session = undefined;
});

describe("page d'entrée", () => {
  it('porte le titre, la langue et le thème clair de départ', async () => {
    session = await ouvrirApplication();
    const { page } = session;
    expect(await page.title()).toBe('KORVEX Siphonix — Application hors ligne KORVEX');
    expect(await page.getAttribute('html', 'lang')).toBe('fr');
    expect(await page.locator('meta[name="theme-color"]').getAttribute('content')).toBe('#1D3F91');
  });
});
