// The shell in Chromium on the real store: first start, locks, session, navigation, phone layout.
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import {
  attendreTableauDeBord,
  champ,
  chargerExemples,
  creerProprietaire,
  deverrouiller,
  ouvrirModule,
  parId,
  PIN_TEST,
  remplirChamp,
  retour,
} from '../../pilotage/navigateur/actions';
import { applicationParTest } from '../../pilotage/navigateur/application-par-test';
import { capturer, TAILLE_TELEPHONE } from '../../pilotage/navigateur/navigateur';

const ouvrir = applicationParTest();

async function basculerTheme(page: Page, attendu: 'clair' | 'sombre') {
  if ((await page.getAttribute('html', 'data-theme')) !== attendu) await parId(page, 'bouton-theme').click();
  await expect.poll(() => page.getAttribute('html', 'data-theme')).toBe(attendu);
}

describe('premier démarrage', () => {
  it('installe le propriétaire, charge les exemples et compte les fiches', async () => {
    const { page } = await ouvrir();

    await expect.poll(() => parId(page, 'champ-identifiant').inputValue()).toBe('proprietaire');
    await expect.poll(() => parId(page, 'champ-pays').inputValue()).toBe('CG');
    await capturer(page, 'bureau-clair-installation');
    await page.getByRole('button', { name: 'Configurer ma structure' }).click();
    await expect.poll(() => page.locator('#init-ville').inputValue()).toBe('Brazzaville');
    await expect.poll(() => page.locator('#init-fonc').inputValue()).toBe('Le Directeur');
    await page.locator('#init-org').fill('Plomberie du Fleuve');
    await page.getByRole('button', { name: 'Précédent' }).click();

    await parId(page, 'champ-pin').fill('12345');
    await parId(page, 'bouton-creer-proprietaire').click();
    await expect
      .poll(() => page.getByRole('alert').innerText())
      .toBe('Le code PIN doit comporter exactement 6 chiffres.');

    await creerProprietaire(page, 'Chef', PIN_TEST);
    await expect
      .poll(() => page.getByRole('heading', { level: 2 }).first().innerText())
      .toBe('Tableau de bord — Plomberie du Fleuve');
    await expect.poll(() => parId(page, 'kpi-total-fiches').innerText()).toContain('0');

    await chargerExemples(page);
    for (const id of ['module1', 'module2', 'module3', 'module4', 'module5']) {
      await expect.poll(() => parId(page, `acces-${id}`).locator('.korvex-compteur').innerText()).toBe('3');
    }
    await expect.poll(() => parId(page, 'charger-exemples-accueil').count()).toBe(0);
    await basculerTheme(page, 'clair');
    await capturer(page, 'bureau-clair-accueil');
    await basculerTheme(page, 'sombre');
    await capturer(page, 'bureau-sombre-accueil');
  });
});

describe('verrouillage', () => {
  it('verrouille, refuse un PIN faux, déverrouille avec le bon', async () => {
    const { page } = await ouvrir();
    await creerProprietaire(page, 'Chef', PIN_TEST);

    await parId(page, 'bouton-verrouiller').click();
    await expect.poll(() => parId(page, 'ecran-connexion').innerText()).toContain('Session verrouillée manuellement.');
    await parId(page, 'login-pin').fill('000000');
    await expect.poll(() => parId(page, 'ecran-connexion').innerText()).toContain('PIN complet — prêt à déverrouiller');
    await parId(page, 'bouton-deverrouiller').click();
    await expect.poll(() => page.getByRole('alert').innerText()).toBe('Code PIN incorrect. Veuillez réessayer.');
    await expect.poll(() => parId(page, 'login-pin').inputValue()).toBe('');
    await basculerTheme(page, 'sombre');
    await capturer(page, 'bureau-sombre-verrouillage');
    await basculerTheme(page, 'clair');
    await capturer(page, 'bureau-clair-verrouillage');

    await deverrouiller(page, PIN_TEST, 'cHEF');
    await attendreTableauDeBord(page);
  });

  it('verrouille après 15 minutes sans activité', async () => {
    const { page } = await ouvrir();
    await creerProprietaire(page);
    await page.clock.install();
    await page.reload();
    await attendreTableauDeBord(page);
    await page.clock.fastForward('14:30');
    await expect.poll(() => parId(page, 'ecran-connexion').count()).toBe(0);
    await page.clock.fastForward('00:45');
    await expect
      .poll(() => parId(page, 'ecran-connexion').innerText())
      .toContain("Verrouillage automatique après 15 minutes d'inactivité.");
    expect(await page.evaluate(() => sessionStorage.getItem('korvex-session-uid'))).toBeNull();
  });

  it('verrouille au retour après 16 minutes en arrière-plan, avec la raison de l’arrière-plan', async () => {
    const { page } = await ouvrir();
    await creerProprietaire(page);
    await page.clock.install();
    await page.reload();
    await attendreTableauDeBord(page);
    // Headless Chromium never hides a tab: the page is told it is hidden, as the host's window does when minimised.
    const changerVisibilite = (etat: 'hidden' | 'visible') =>
      page.evaluate((e) => {
        Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => e });
        Object.defineProperty(document, 'hidden', { configurable: true, get: () => e === 'hidden' });
        document.dispatchEvent(new Event('visibilitychange'));
      }, etat);
    await changerVisibilite('hidden');
    // The page's timers keep running while it is hidden.
    await page.clock.runFor('16:00');
    await changerVisibilite('visible');
    await expect
      .poll(() => parId(page, 'ecran-connexion').innerText())
      .toContain('Verrouillage automatique après 15 minutes en arrière-plan.');
    expect(await parId(page, 'ecran-connexion').innerText()).not.toContain("d'inactivité");
  });

  it('rend au même compte la fiche qu’il modifiait quand il a verrouillé', async () => {
    const { page } = await ouvrir();
    await creerProprietaire(page);
    await chargerExemples(page);
    await ouvrirModule(page, 'module3');
    await parId(page, 'recherche-module3').fill('vannes');
    await parId(page, 'liste-module3').getByRole('button', { name: 'Modifier' }).click();
    await remplirChamp(page, 'stock_actuel', '12');
    await parId(page, 'bouton-verrouiller').click();
    await parId(page, 'ecran-connexion').waitFor();
    await expect.poll(() => champ(page, 'stock_actuel').isVisible()).toBe(false);
    await deverrouiller(page);
    await expect.poll(() => champ(page, 'stock_actuel').inputValue()).toBe('12');
  });

  it('garde la session et le thème au rechargement, redemande le PIN à un nouveau démarrage', async () => {
    const session = await ouvrir();
    const { page } = session;
    await creerProprietaire(page);
    await basculerTheme(page, 'sombre');
    await page.reload();
    await attendreTableauDeBord(page);
    await expect.poll(() => page.getAttribute('html', 'data-theme')).toBe('sombre');

    const redemarre = await session.nouvelOnglet();
    await expect
      .poll(() => parId(redemarre, 'ecran-connexion').innerText())
      .toContain('Saisissez votre code PIN à 6 chiffres pour accéder à vos données locales.');
    await expect.poll(() => redemarre.getAttribute('html', 'data-theme')).toBe('sombre');
  });
});

describe('navigation', () => {
  it('ferme le calendrier au retour, puis demande avant de quitter un formulaire modifié', async () => {
    const { page } = await ouvrir();
    await creerProprietaire(page);
    await ouvrirModule(page, 'module1');
    await parId(page, 'ajouter-module1').click();
    await parId(page, 'calendrier-date_intervention').click();
    await parId(page, 'calendrier-popover-date_intervention').waitFor();
    await retour(page);
    await expect.poll(() => parId(page, 'calendrier-popover-date_intervention').count()).toBe(0);
    await remplirChamp(page, 'nom_client', 'Famille Mabiala');
    await parId(page, 'nav-module2').click();
    const dialogue = parId(page, 'modal-protection-nav');
    await dialogue.waitFor();
    await capturer(page, 'bureau-clair-protection');
    await dialogue.getByRole('button', { name: 'Continuer la saisie' }).click();
    await expect.poll(() => dialogue.count()).toBe(0);
    expect(
      await page
        .locator('[data-testid="champ-nom_client"] input, input[data-testid="champ-nom_client"]')
        .first()
        .inputValue(),
    ).toBe('Famille Mabiala');
    await parId(page, 'nav-accueil').click();
    await dialogue.waitFor();
    await page.keyboard.press('Escape');
    await expect.poll(() => dialogue.count()).toBe(0);
    await parId(page, 'nav-accueil').click();
    await dialogue.getByRole('button', { name: 'Quitter sans enregistrer' }).click();
    await attendreTableauDeBord(page);
  });

  it('revient sur ses pas à travers les modules jusqu’au tableau de bord', async () => {
    const { page } = await ouvrir({ taille: { width: 900, height: 900 } });
    await creerProprietaire(page);
    await expect.poll(() => parId(page, 'btn-retour-header').count()).toBe(0);
    await ouvrirModule(page, 'module1');
    await ouvrirModule(page, 'module2');
    await ouvrirModule(page, 'module4');
    await ouvrirModule(page, 'module4');
    await capturer(page, 'tablette-clair-module');

    await parId(page, 'btn-retour-header').click();
    await parId(page, 'module-module2').waitFor();
    await parId(page, 'btn-retour-header').click();
    await parId(page, 'module-module1').waitFor();
    await retour(page);
    await attendreTableauDeBord(page);
    await retour(page);
    await attendreTableauDeBord(page);
  });
});

describe('téléphone', () => {
  it('passe par la barre du bas et la feuille « Plus »', async () => {
    const { page } = await ouvrir({ taille: TAILLE_TELEPHONE, tactile: true });
    await parId(page, 'champ-identifiant').waitFor();
    await capturer(page, 'telephone-clair-installation');
    await creerProprietaire(page);
    await chargerExemples(page);
    await expect
      .poll(() => page.evaluate(() => document.documentElement.classList.contains('korvex-apk-phone')))
      .toBe(true);
    await expect.poll(() => parId(page, 'bouton-theme').count()).toBe(0);
    const barre = parId(page, 'barre-navigation-bas');
    await barre.waitFor();
    await expect.poll(() => barre.getAttribute('aria-label')).toBe('Navigation mobile');
    await capturer(page, 'telephone-clair-accueil');

    await parId(page, 'btn-nav-plus').click();
    const plus = parId(page, 'drawer-plus');
    await expect.poll(() => plus.getAttribute('aria-label')).toBe('Menu Plus');
    await plus.getByTestId('plus-module4').waitFor();
    await plus.getByTestId('plus-module5').waitFor();
    await capturer(page, 'telephone-clair-plus');
    await plus.getByText('Mode sombre').click();
    await expect.poll(() => page.getAttribute('html', 'data-theme')).toBe('sombre');
    await expect.poll(() => plus.count()).toBe(0);
    await capturer(page, 'telephone-sombre-accueil');

    await parId(page, 'bouton-menu-mobile').click();
    await parId(page, 'drawer-modules').waitFor();
    await capturer(page, 'telephone-sombre-tiroir');
    await parId(page, 'drawer-module2').click();
    await parId(page, 'module-module2').waitFor();

    await ouvrirModule(page, 'module5');
    await parId(page, 'ajouter-module5').click();
    await parId(page, 'bouton-enregistrer').waitFor();
    await expect.poll(() => barre.count()).toBe(0);
    await retour(page);
    await barre.waitFor();

    await parId(page, 'btn-nav-plus').click();
    await plus.getByText('Verrouiller').click();
    await expect.poll(() => parId(page, 'ecran-connexion').innerText()).toContain('Session verrouillée manuellement.');
    await parId(page, 'login-pin').fill(PIN_TEST.slice(0, 4));
    await capturer(page, 'telephone-sombre-verrouillage');
    await deverrouiller(page);
    await attendreTableauDeBord(page);
  });
});
