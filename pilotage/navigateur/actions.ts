// Small user scripts that keep the browser tests short: what a user does, named as they would say it.
import { expect } from 'vitest';
import type { Locator, Page } from 'playwright-core';

export const PIN_TEST = '246810';

/** The element carrying this test id. */
export function parId(page: Page, id: string): Locator {
  return page.getByTestId(id);
}

/** Waits until the element is visible (or hidden): events, never fixed sleeps. */
export async function attendreVisible(cible: Locator): Promise<void> {
  await cible.waitFor({ state: 'visible' });
}

/** First start: fills step 1 of the owner set-up and creates the account. */
export async function creerProprietaire(page: Page, identifiant = 'proprietaire', pin = PIN_TEST): Promise<void> {
  const champ = parId(page, 'champ-identifiant');
  await attendreVisible(champ);
  await champ.fill(identifiant);
  await parId(page, 'champ-pin').fill(pin);
  await parId(page, 'champ-pin-confirmation').fill(pin);
  await parId(page, 'bouton-creer-proprietaire').click();
  await attendreTableauDeBord(page);
}

export async function attendreTableauDeBord(page: Page): Promise<void> {
  await attendreVisible(parId(page, 'kpi-total-fiches'));
}

/** Lock screen: types the PIN (and the identifier when given) and unlocks. */
export async function deverrouiller(page: Page, pin = PIN_TEST, identifiant?: string): Promise<void> {
  await attendreVisible(parId(page, 'ecran-connexion'));
  if (identifiant !== undefined) {
    const champ = page.locator('#login-id');
    if ((await champ.evaluate((e) => e.tagName)) === 'SELECT') {
      await champ.selectOption({ label: identifiant });
    } else {
      await champ.fill(identifiant);
    }
  }
  await parId(page, 'login-pin').fill(pin);
  await parId(page, 'bouton-deverrouiller').click();
}

/** Loads the example records from the dashboard and waits for the counts. */
export async function chargerExemples(page: Page): Promise<void> {
  await parId(page, 'charger-exemples-accueil').click();
  await expect.poll(() => parId(page, 'kpi-total-fiches').innerText()).toContain('15');
}

/**
 * Opens a module the way the current layout offers: the side bar on wide screens, the bottom
 * bar or its "Plus" sheet on phones.
 */
export async function ouvrirModule(page: Page, moduleId: string): Promise<void> {
  const lateral = parId(page, `nav-${moduleId}`);
  if (await lateral.isVisible()) {
    await lateral.click();
  } else {
    const bas = parId(page, 'barre-navigation-bas').getByTestId(`bas-${moduleId}`);
    if (await bas.isVisible()) {
      await bas.click();
    } else {
      await parId(page, 'btn-nav-plus').click();
      await parId(page, 'drawer-plus').getByTestId(`plus-${moduleId}`).click();
    }
  }
  await attendreVisible(parId(page, `module-${moduleId}`));
}

/** The input of a form field: the field's own box, or the input inside its block. */
export function champ(page: Page, cle: string): Locator {
  return page
    .locator(
      `input[data-testid="champ-${cle}"], select[data-testid="champ-${cle}"], textarea[data-testid="champ-${cle}"], ` +
        `[data-testid="champ-${cle}"] input:not([type=hidden]):not([type=date]), [data-testid="champ-${cle}"] select, [data-testid="champ-${cle}"] textarea`,
    )
    .first();
}

/** Types a value into a form field (a choice for a selector). */
export async function remplirChamp(page: Page, cle: string, valeur: string): Promise<void> {
  const cible = champ(page, cle);
  if ((await cible.evaluate((e) => e.tagName)) === 'SELECT') {
    await cible.selectOption(valeur);
  } else {
    await cible.fill(valeur);
  }
}

/** Presses the form's submit button. */
export async function enregistrer(page: Page): Promise<void> {
  await parId(page, 'bouton-enregistrer').click();
}

/** The application's back action, as the header's back button or a phone's back gesture starts it. */
export async function retour(page: Page): Promise<void> {
  await page.evaluate(() => window.dispatchEvent(new Event('korvex-back')));
}

/** The header's theme button on wide screens; the menu's theme item on phones. */
export async function changerTheme(page: Page, theme: 'clair' | 'sombre'): Promise<void> {
  if ((await page.getAttribute('html', 'data-theme')) !== theme) {
    if (await parId(page, 'bouton-theme').isVisible()) {
      await parId(page, 'bouton-theme').click();
    } else {
      await parId(page, 'bouton-menu-mobile').click();
      await parId(page, 'drawer-theme').click();
    }
  }
  await expect.poll(() => page.getAttribute('html', 'data-theme')).toBe(theme);
}
