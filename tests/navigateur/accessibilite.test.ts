// Every screen through axe-core in Chromium, in both themes and on a phone: no serious or
// critical fault (names, labels, contrast, structure).
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import {
  chargerExemples,
  creerProprietaire,
  deverrouiller,
  ouvrirModule,
  parId,
  retour,
} from '../../pilotage/navigateur/actions';
import { applicationParTest } from '../../pilotage/navigateur/application-par-test';
import { decrireViolations, violationsGraves, type Violation } from '../../pilotage/navigateur/axe';
import { TAILLE_TELEPHONE } from '../../pilotage/navigateur/navigateur';

const ouvrir = applicationParTest();
const MODULES = ['module1', 'module2', 'module3', 'module4', 'module5'];
type Theme = 'clair' | 'sombre';

// The one fault kept on purpose: the phone header's button shows "Modules" but is named
// "Menu principal", the name the drawer it opens also carries.
const ADMISES = [{ regle: 'label-content-name-mismatch', cible: '.korvex-bouton-menu' }];
const admise = (v: Violation) => ADMISES.some((a) => a.regle === v.regle && a.cible === v.cible);

async function basculerTheme(page: Page, attendu: Theme) {
  if ((await page.getAttribute('html', 'data-theme')) !== attendu) await parId(page, 'bouton-theme').click();
  await expect.poll(() => page.getAttribute('html', 'data-theme')).toBe(attendu);
}

/** Collects the faults of each screen visited, so that one run lists them all. */
function releve(page: Page) {
  const toutes: Violation[] = [];
  return {
    async verifier(ecran: string) {
      // Theme and screen changes fade colours in: measure contrast once they have settled.
      await page.evaluate(() => Promise.all(document.getAnimations().map((a) => a.finished.catch(() => undefined))));
      toutes.push(...(await violationsGraves(page, ecran)).filter((v) => !admise(v)));
    },
    attendreAucune() {
      expect(toutes, decrireViolations(toutes)).toEqual([]);
    },
  };
}

async function ouvrirVue(page: Page, bouton: string, ecran: string) {
  await parId(page, bouton).click();
  await parId(page, ecran).waitFor();
}

describe('accessibilité', () => {
  it('bureau : chaque écran, dans les deux thèmes', async () => {
    const { page } = await ouvrir();
    const r = releve(page);
    await parId(page, 'champ-identifiant').waitFor();
    for (const theme of ['sombre', 'clair'] as const) {
      await basculerTheme(page, theme);
      await r.verifier(`installation ${theme}`);
      await page.getByRole('button', { name: 'Configurer ma structure' }).click();
      await page.locator('#init-org').waitFor();
      await r.verifier(`installation structure ${theme}`);
      await page.getByRole('button', { name: 'Précédent' }).click();
    }
    await creerProprietaire(page);
    await chargerExemples(page);

    for (const theme of ['clair', 'sombre'] as const) {
      await basculerTheme(page, theme);
      await parId(page, 'nav-accueil').click();
      await parId(page, 'kpi-total-fiches').waitFor();
      await r.verifier(`tableau de bord ${theme}`);
      for (const id of MODULES) {
        await ouvrirModule(page, id);
        await parId(page, `liste-${id}`).waitFor();
        await r.verifier(`liste ${id} ${theme}`);
      }
      await ouvrirModule(page, 'module1');
      await parId(page, 'ajouter-module1').click();
      await parId(page, 'bouton-enregistrer').waitFor();
      await r.verifier(`formulaire ${theme}`);
      await retour(page);
      await parId(page, 'liste-module1').getByRole('button', { name: 'Ouvrir' }).first().click();
      await parId(page, 'fiche-module1').waitFor();
      await r.verifier(`fiche ${theme}`);
      await ouvrirModule(page, 'module2');
      await parId(page, 'apercu-module2').click();
      await parId(page, 'visualiseur-a4-interne').waitFor();
      await r.verifier(`aperçu A4 ${theme}`);
      await parId(page, 'fermer-apercu').click();
      await ouvrirVue(page, 'bouton-parametres', 'ecran-parametres');
      await r.verifier(`paramètres ${theme}`);
      await page.getByRole('button', { name: 'Exporter sauvegarde AES-256-GCM' }).click();
      const sauvegarde = page.getByRole('dialog', { name: 'Sauvegarde chiffrée AES-256-GCM' });
      await sauvegarde.waitFor();
      await r.verifier(`sauvegarde ${theme}`);
      await sauvegarde.getByRole('button', { name: 'Annuler' }).click();
      await ouvrirVue(page, 'nav-equipe', 'ecran-equipe');
      await page.getByTestId('collab-nom').fill('Awa Mbemba');
      await page.getByTestId('collab-id').fill(`awa-${theme}`);
      await page.getByTestId('collab-mdp').fill('chantier7');
      await page.getByTestId('collab-mdp-confirmation').fill('chantier7');
      await parId(page, 'collab-pin').fill('135790');
      await parId(page, 'collab-pin-confirmation').fill('135790');
      await parId(page, 'btn-creer-collab').click();
      await parId(page, 'qr-invitation-wifi').waitFor();
      await r.verifier(`invitation ${theme}`);
      for (const [vue, ecran] of [
        ['equipe', 'ecran-equipe'],
        ['journal', 'ecran-journal'],
        ['formation', 'ecran-formation'],
        ['aide', 'ecran-aide'],
        ['apropos', 'ecran-apropos'],
      ]) {
        await ouvrirVue(page, `nav-${vue}`, ecran);
        await r.verifier(`${vue} ${theme}`);
      }
      await parId(page, 'bouton-verrouiller').click();
      await parId(page, 'ecran-connexion').waitFor();
      await r.verifier(`verrouillage ${theme}`);
      await deverrouiller(page);
      await parId(page, 'kpi-total-fiches').waitFor();
    }
    r.attendreAucune();
  });

  it('téléphone : installation, navigation, liste, formulaire, fiche et verrouillage', async () => {
    const { page } = await ouvrir({ taille: TAILLE_TELEPHONE, tactile: true });
    const r = releve(page);
    await parId(page, 'champ-identifiant').waitFor();
    await r.verifier('installation téléphone');
    await creerProprietaire(page);
    await chargerExemples(page);

    for (const theme of ['clair', 'sombre'] as const) {
      await parId(page, 'kpi-total-fiches').waitFor();
      await r.verifier(`tableau de bord téléphone ${theme}`);
      await parId(page, 'btn-nav-plus').click();
      await parId(page, 'drawer-plus').waitFor();
      await r.verifier(`feuille Plus ${theme}`);
      await retour(page);
      await parId(page, 'bouton-menu-mobile').click();
      await parId(page, 'drawer-modules').waitFor();
      await r.verifier(`tiroir des modules ${theme}`);
      await retour(page);
      await ouvrirModule(page, 'module1');
      await r.verifier(`liste téléphone ${theme}`);
      await parId(page, 'btn-actions-ligne-ex-module1-1').click();
      await parId(page, 'menu-actions-ligne-ex-module1-1').waitFor();
      await r.verifier(`actions d'une ligne ${theme}`);
      await parId(page, 'action-ouvrir-ex-module1-1').click();
      await parId(page, 'fiche-module1').waitFor();
      await r.verifier(`fiche téléphone ${theme}`);
      await retour(page);
      await parId(page, 'ajouter-module1').click();
      await parId(page, 'bouton-enregistrer').waitFor();
      await r.verifier(`formulaire téléphone ${theme}`);
      await retour(page);
      await parId(page, 'btn-nav-plus').click();
      await parId(page, 'drawer-plus').getByText('Verrouiller').click();
      await parId(page, 'ecran-connexion').waitFor();
      await r.verifier(`verrouillage téléphone ${theme}`);
      await deverrouiller(page);
      await parId(page, 'kpi-total-fiches').waitFor();
      if (theme === 'clair') {
        await parId(page, 'btn-nav-plus').click();
        await parId(page, 'drawer-plus').getByText('Mode sombre').click();
        await expect.poll(() => page.getAttribute('html', 'data-theme')).toBe('sombre');
      }
    }
    r.attendreAucune();
  });
});
