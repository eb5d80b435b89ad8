// Documents carry the organisation's settings as the running application holds them: on a phone
// joined to the real sharing server (its own store holds none), and on the principal while
// identity edits are not yet stored.
import { execFileSync } from 'node:child_process';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium, type Download, type Page } from 'playwright-core';
import { afterEach, describe, expect, it } from 'vitest';
import { applicationParTest } from '../../pilotage/navigateur/application-par-test';
import { creerProprietaire, chargerExemples, ouvrirModule, parId } from '../../pilotage/navigateur/actions';
import { capturer, CHROMIUM, DRAPEAUX_CHROMIUM, TAILLE_TELEPHONE } from '../../pilotage/navigateur/navigateur';
import { compteCollaborateur, demarrerPartage, snapshot, type ServeurPartage } from '../../pilotage/navigateur/partage';

const ouvrir = applicationParTest();

/** A one-pixel PNG: enough for the logo and the signature to be drawn. */
const IMAGE =
  'data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==';
const ORGANISATION = {
  nomOrganisme: 'Plomberie Kinoise',
  paysCode: 'CD',
  devise: 'CDF',
  mentionsDroite: 'République démocratique du Congo\nDevise : CDF (CDF)',
  villeSignature: 'Lubumbashi',
  signataireFonction: 'Le Gérant',
  afficherLogo: true,
  logoDataUrl: IMAGE,
  apposerSignature: true,
  signatureDataUrl: IMAGE,
};
const COLLABORATEUR = {
  id: 'c-awa',
  identifiant: 'awa',
  nomComplet: 'Awa Mbemba',
  role: 'gestionnaire',
  pin: '135790',
};
const CHANTIER = {
  id: 'ch-kin-1',
  op_uuid: 'op-kin-1',
  cree_le: '2026-11-26T08:00:00.000Z',
  modifie_le: '2026-11-26T08:00:00.000Z',
  version_enregistrement: 1,
  est_exemple: false,
  est_formation: false,
  numero_chantier: 'KIN-2026-014',
  date_intervention: '26/11/2026',
  date_fin_prevue: '05/12/2026',
  nom_client: 'Hôtel du Fleuve (Gombe)',
  type_intervention: 'Réseau adduction eau (PPR, PER, Cuivre)',
  reseau_materiau: 'PPR / PER encastré',
  quantite: 3,
  prix_unitaire: 450000,
  montant_total: 1350000,
  montant_verse: 1000000,
  reste_a_payer: 350000,
  mode_paiement: 'Espèces',
  statut: 'Pose tuyauterie en cours',
};

/** A downloaded PDF read back with poppler: its text (runs of spaces made single) and its images. */
async function texteTelecharge(telechargement: Download): Promise<{ nom: string; texte: string; images: number }> {
  const dossier = await mkdtemp(join(tmpdir(), 'korvex-doc-'));
  try {
    const chemin = join(dossier, telechargement.suggestedFilename());
    await telechargement.saveAs(chemin);
    const texte = execFileSync('pdftotext', ['-layout', chemin, '-'], { encoding: 'utf8' });
    // The listing has two heading lines, then one line per image or mask (type in the third column).
    const images = execFileSync('pdfimages', ['-list', chemin], { encoding: 'utf8' })
      .split('\n')
      .slice(2)
      .filter((ligne) => ligne.trim().split(/\s+/)[2] === 'image').length;
    return { nom: telechargement.suggestedFilename(), texte: texte.replace(/\s+/g, ' '), images };
  } finally {
    await rm(dossier, { recursive: true, force: true });
  }
}

function telecharger(page: Page, action: () => Promise<void>): Promise<Download> {
  return Promise.all([page.waitForEvent('download', { timeout: 60_000 }), action()]).then(([d]) => d);
}

let serveur: ServeurPartage | undefined;
let fermerNavigateur: (() => Promise<void>) | undefined;
afterEach(async () => {
  await fermerNavigateur?.();
  await serveur?.fermer();
  fermerNavigateur = serveur = undefined;
});

describe('documents and the organisation settings', () => {
  it('a phone joined to the sharing server makes them with the organisation of the snapshot', async () => {
    serveur = await demarrerPartage(
      snapshot({
        structure: ORGANISATION,
        comptes: [compteCollaborateur(COLLABORATEUR)],
        tables: { interventions_plomberie: [CHANTIER] },
      }),
    );
    const navigateur = await chromium.launch({ executablePath: CHROMIUM, headless: true, args: DRAPEAUX_CHROMIUM });
    fermerNavigateur = () => navigateur.close();
    const contexte = await navigateur.newContext({
      viewport: TAILLE_TELEPHONE,
      hasTouch: true,
      locale: 'fr-FR',
      timezoneId: 'Africa/Kinshasa',
      acceptDownloads: true,
    });
    const page = await contexte.newPage();
    await page.goto(serveur.url);

    // Direct connection with the collaborator's identifier and PIN.
    await parId(page, 'onglet-connexion-directe').click();
    await parId(page, 'wifi-login-identifiant').fill(COLLABORATEUR.identifiant);
    await parId(page, 'wifi-login-pin').fill(COLLABORATEUR.pin);
    await parId(page, 'btn-connexion-collaborateur-wifi').click();
    await expect
      .poll(() => parId(page, 'statut-wifi-secondaire').innerText(), { timeout: 30_000 })
      .toBe('Connecté au Wi-Fi équipe');
    await ouvrirModule(page, 'module1');

    // The record sheet in the viewer, then saved from it as a PDF.
    await parId(page, `btn-actions-ligne-${CHANTIER.id}`).click();
    await parId(page, `action-pdf-ligne-${CHANTIER.id}`).click();
    const feuille = parId(page, 'apercu-feuille-a4');
    await expect.poll(() => feuille.innerText()).toContain('Plomberie Kinoise');
    expect(await feuille.locator('img[alt="Logo entreprise"]').count()).toBe(1);
    await capturer(page, 'documents-organisation-telephone');
    const fiche = await texteTelecharge(await telecharger(page, () => parId(page, 'apercu-telecharger-pdf').click()));
    expect(fiche.texte).toContain('Plomberie Kinoise');
    expect(fiche.texte).toContain('République démocratique du Congo');
    expect(fiche.texte).toContain('Fait à Lubumbashi');
    expect(fiche.texte).toContain('Le Gérant');
    expect(fiche.texte).toContain('Signature importée');
    expect(fiche.images).toBe(2);
    expect(fiche.texte).toContain('1 350 000 CDF');
    expect(fiche.texte).toContain('350 000 CDF');
    expect(fiche.texte).not.toContain('FCFA');
    expect(fiche.texte).not.toContain('Mon Entreprise');

    // Once the viewer is closed, the module screen's message line still says what was saved.
    await parId(page, 'fermer-apercu').click();
    await expect.poll(() => parId(page, 'message-info-module').innerText()).toContain(`« ${fiche.nom} » téléchargé`);

    // The blank form, from the phone's tools.
    await parId(page, 'btn-outils-module1').click();
    const vierge = await texteTelecharge(await telecharger(page, () => parId(page, 'fiche-vierge-module1').click()));
    expect(vierge.texte).toContain('Plomberie Kinoise');
    expect(vierge.texte).not.toContain('Mon Entreprise');
  });

  it('on the principal, identity edits not yet saved reach the documents made meanwhile', async () => {
    const { page } = await ouvrir();
    await creerProprietaire(page);
    await chargerExemples(page);
    await parId(page, 'bouton-parametres').click();
    await parId(page, 'param-nom-org').fill('Plomberie du Fleuve & Fils');
    await page.locator('#param-pays').selectOption('CD');

    await ouvrirModule(page, 'module1');
    await page.locator('tbody tr.korvex-ligne').first().getByRole('button', { name: 'Ouvrir' }).click();
    await parId(page, 'fiche-module1').getByRole('button', { name: 'Aperçu', exact: true }).click();
    const feuille = parId(page, 'apercu-feuille-a4');
    await expect.poll(() => feuille.innerText()).toContain('Plomberie du Fleuve & Fils');
    expect(await feuille.innerText()).toContain('République démocratique du Congo');
    expect(await feuille.innerText()).toMatch(/\d CDF/);
  });
});
