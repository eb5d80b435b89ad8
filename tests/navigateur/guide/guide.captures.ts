// Pictures of the user guide, desktop (1280×800) and phone (390×844), on example records.
import { mkdir, readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import {
  chargerExemples,
  creerProprietaire,
  deverrouiller,
  ouvrirModule,
  parId,
  remplirChamp,
  retour,
} from '../../../pilotage/navigateur/actions';
import { TAILLE_TELEPHONE } from '../../../pilotage/navigateur/navigateur';
import { ADRESSE_RESEAU, ouvrirSurLeReseau } from './adresse-reseau';

const DOSSIER = fileURLToPath(new URL('../../../docs/captures', import.meta.url));

async function photo(page: Page, nom: string): Promise<void> {
  await mkdir(DOSSIER, { recursive: true });
  // Fades and the blinking caret would make each run's pictures differ.
  await page.evaluate(() => Promise.all(document.getAnimations().map((a) => a.finished.catch(() => undefined))));
  await page.screenshot({ path: join(DOSSIER, `${nom}.png`), animations: 'disabled', caret: 'hide' });
}

async function theme(page: Page, voulu: 'clair' | 'sombre') {
  if ((await page.getAttribute('html', 'data-theme')) !== voulu) await parId(page, 'bouton-theme').click();
  await page.waitForFunction((t) => document.documentElement.dataset.theme === t, voulu);
}

async function ordinateur(page: Page) {
  await parId(page, 'champ-identifiant').waitFor();
  await theme(page, 'clair');
  await page.getByRole('button', { name: 'Configurer ma structure' }).click();
  await page.locator('#init-org').fill('Plomberie du Fleuve');
  await photo(page, 'bureau-installation-structure');
  await page.getByRole('button', { name: 'Précédent' }).click();
  await parId(page, 'champ-identifiant').fill('patron');
  await parId(page, 'champ-pin').fill('246810');
  await parId(page, 'champ-pin-confirmation').fill('246810');
  await photo(page, 'bureau-installation');
  await creerProprietaire(page, 'patron');
  await chargerExemples(page);
  await photo(page, 'bureau-tableau-de-bord');

  await ouvrirModule(page, 'module1');
  await photo(page, 'bureau-module-chantiers');
  await parId(page, 'liste-module1').getByRole('button', { name: 'Ouvrir' }).first().click();
  await parId(page, 'fiche-module1').waitFor();
  await photo(page, 'bureau-fiche');
  await retour(page);
  await parId(page, 'ajouter-module1').click();
  await remplirChamp(page, 'nom_client', 'Famille Mabiala');
  await photo(page, 'bureau-formulaire');
  await parId(page, 'nav-module2').click();
  const protection = parId(page, 'modal-protection-nav');
  await protection.waitFor();
  await protection.getByRole('button', { name: 'Quitter sans enregistrer' }).click();
  await parId(page, 'module-module2').waitFor();
  await parId(page, 'apercu-module2').click();
  await parId(page, 'visualiseur-a4-interne').waitFor();
  await photo(page, 'bureau-apercu-document');
  await parId(page, 'fermer-apercu').click();

  await parId(page, 'bouton-parametres').click();
  await parId(page, 'ecran-parametres').waitFor();
  await photo(page, 'bureau-parametres');
  await page.getByRole('button', { name: 'Exporter sauvegarde AES-256-GCM' }).click();
  const dialogue = page.getByRole('dialog', { name: 'Sauvegarde chiffrée AES-256-GCM' });
  await dialogue.getByLabel('Phrase secrète *', { exact: true }).fill('ma phrase de chantier');
  await dialogue.getByTestId('champ-phrase-confirmation').fill('ma phrase de chantier');
  await photo(page, 'bureau-sauvegarde');
  const telechargement = page.waitForEvent('download');
  await dialogue.getByRole('button', { name: 'Chiffrer et enregistrer' }).click();
  const fichier = await telechargement;
  await dialogue.waitFor({ state: 'hidden' });

  // The file just saved, read back: the confirmation shown before anything is replaced.
  await page.locator('input[type=file][accept="application/json,.json"]').setInputFiles({
    name: fichier.suggestedFilename(),
    mimeType: 'application/json',
    buffer: await readFile(await fichier.path()),
  });
  await dialogue.getByLabel('Phrase secrète *', { exact: true }).fill('ma phrase de chantier');
  await dialogue.getByRole('button', { name: 'Déchiffrer et restaurer' }).click();
  const confirmation = parId(page, 'dialogue-confirmer-restauration');
  await confirmation.waitFor({ timeout: 30_000 });
  await photo(page, 'bureau-restauration');
  await confirmation.getByRole('button', { name: 'Annuler' }).click();
  await confirmation.waitFor({ state: 'hidden' });

  await parId(page, 'nav-equipe').click();
  await parId(page, 'ecran-equipe').waitFor();
  await page.getByTestId('collab-nom').fill('Awa Mbemba');
  await page.getByTestId('collab-id').fill('awa');
  await page.getByTestId('collab-mdp').fill('chantier7');
  await page.getByTestId('collab-mdp-confirmation').fill('chantier7');
  await parId(page, 'collab-pin').fill('135790');
  await parId(page, 'collab-pin-confirmation').fill('135790');
  await parId(page, 'btn-creer-collab').click();
  await parId(page, 'qr-invitation-wifi').waitFor();
  await expect
    .poll(() => parId(page, 'lien-invitation-genere').textContent())
    .toMatch(new RegExp(`^Lien exact : ${ADRESSE_RESEAU}/rejoindre-equipe\\?invite=\\d{6}$`));
  // The whole invitation in view, under the button that made it.
  await parId(page, 'bloc-invitation').evaluate((bloc) => bloc.scrollIntoView({ block: 'center' }));
  await photo(page, 'bureau-equipe-invitation');

  await parId(page, 'nav-formation').click();
  await parId(page, 'ecran-formation').waitFor();
  await photo(page, 'bureau-formation');

  await parId(page, 'nav-accueil').click();
  await theme(page, 'sombre');
  await parId(page, 'kpi-total-fiches').waitFor();
  await photo(page, 'bureau-tableau-de-bord-sombre');
  await parId(page, 'bouton-verrouiller').click();
  await parId(page, 'ecran-connexion').waitFor();
  await photo(page, 'bureau-verrouillage');
}

async function telephone(page: Page) {
  // The same shop as on the desktop pictures.
  await parId(page, 'champ-identifiant').waitFor();
  await page.getByRole('button', { name: 'Configurer ma structure' }).click();
  await page.locator('#init-org').fill('Plomberie du Fleuve');
  await page.getByRole('button', { name: 'Précédent' }).click();
  await creerProprietaire(page, 'patron');
  await chargerExemples(page);
  await photo(page, 'telephone-tableau-de-bord');
  await ouvrirModule(page, 'module3');
  await photo(page, 'telephone-module-stocks');
  await parId(page, 'ajouter-module3').click();
  await parId(page, 'bouton-enregistrer').waitFor();
  await photo(page, 'telephone-formulaire');
  await retour(page);
  await parId(page, 'btn-nav-plus').click();
  await parId(page, 'drawer-plus').waitFor();
  await photo(page, 'telephone-menu-plus');
  await parId(page, 'drawer-plus').getByText('Verrouiller').click();
  await parId(page, 'ecran-connexion').waitFor();
  await deverrouiller(page);
}

// At the shop's network address, so that the invitation shows a link the phones can open.
describe('captures du guide', () => {
  it('ordinateur', async () => {
    const { page, fermer } = await ouvrirSurLeReseau();
    try {
      await ordinateur(page);
    } finally {
      await fermer();
    }
  });

  it('téléphone', async () => {
    const { page, fermer } = await ouvrirSurLeReseau({ taille: TAILLE_TELEPHONE, tactile: true });
    try {
      await telephone(page);
    } finally {
      await fermer();
    }
  });
});
