// The entry page as a browser receives it.
import { describe, expect, it } from 'vitest';
import { applicationParTest } from '../../pilotage/navigateur/application-par-test';

const ouvrir = applicationParTest();

describe("page d'entrée", () => {
  it('porte le titre, la langue et le thème clair de départ', async () => {
    const { page } = await ouvrir();
    expect(await page.title()).toBe('KORVEX Siphonix — Application hors ligne KORVEX');
    expect(await page.getAttribute('html', 'lang')).toBe('fr');
    expect(await page.locator('meta[name="theme-color"]').getAttribute('content')).toBe('#1D3F91');
  });
});
