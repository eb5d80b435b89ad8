// The module screens in Chromium, on the built application with its real IndexedDB:
// cards, records created and edited, search, filter, sort, deletion, and the phone list.
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { applicationParTest } from '../../pilotage/navigateur/application-par-test';
import { capturer, TAILLE_TELEPHONE } from '../../pilotage/navigateur/navigateur';
import {
  chargerExemples,
  champ,
  changerTheme,
  creerProprietaire,
  enregistrer,
  ouvrirModule,
  parId,
  remplirChamp,
  retour,
} from '../../pilotage/navigateur/actions';

const ouvrir = applicationParTest();

/** The indicator cards of the module shown, as "label: value". */
async function cartes(page: Page): Promise<string[]> {
  return page
    .locator('.korvex-carte-indicateur')
    .evaluateAll((cs) =>
      cs.map(
        (c) =>
          `${c.querySelector('.korvex-carte-libelle')?.textContent}: ${c.querySelector('.korvex-carte-valeur')?.textContent}`,
      ),
    );
}

async function compte(page: Page, texte: string): Promise<void> {
  await expect.poll(() => page.locator('.korvex-compte').innerText()).toBe(texte);
}

/** The first cells of the rows shown, in order. */
async function premieresCellules(page: Page, moduleId: string): Promise<string[]> {
  return parId(page, `liste-${moduleId}`)
    .locator('tbody tr.korvex-ligne')
    .evaluateAll((lignes) =>
      lignes.map((l) => (l.querySelectorAll('td')[1]?.textContent ?? '').replace(/^EXEMPLE|^EX/, '')),
    );
}

/** One record as stored in the page's IndexedDB. */
async function ficheStockee(page: Page, table: string, id: string): Promise<Record<string, unknown> | undefined> {
  return page.evaluate(
    ([t, cle]) =>
      new Promise<Record<string, unknown> | undefined>((resoudre, rejeter) => {
        const ouverture = indexedDB.open('korvex_com_korvex_siphonix');
        ouverture.onerror = () => rejeter(ouverture.error);
        ouverture.onsuccess = () => {
          const lecture = ouverture.result.transaction(t).objectStore(t).get(cle);
          lecture.onsuccess = () => {
            ouverture.result.close();
            resoudre(lecture.result as Record<string, unknown> | undefined);
          };
        };
      }),
    [table, id] as const,
  );
}

const CARTES_EXEMPLES: Record<string, string[]> = {
  module1: [
    'Montant chantiers & factures: 740 000 FCFA',
    'Solde à percevoir: 285 000 FCFA',
    'Chantiers en cours: 2',
    'Chantiers enregistrés: 3',
  ],
  module2: ['Marge nette moyenne: 56 333 FCFA', 'Barèmes actifs: 3', 'Total barèmes: 3'],
  module3: ['Valeur stock plomberie: 173 100 FCFA', 'Alertes stock bas / rupture: 1', 'Références en stock: 3'],
  module4: ['Clients & Équipe (Client fidèle): 1', 'Total clients & équipe: 3'],
  module5: [
    'Entrées caisse: 155 000 FCFA',
    'Sorties / Tuyaux & Aides: 92 000 FCFA',
    'Bénéfice net chantiers: 63 000 FCFA',
    'Opérations validées: 3',
  ],
};

describe('module screens on a desktop', () => {
  it('shows the example figures, creates, edits, finds, sorts and deletes records', async () => {
    const { page } = await ouvrir();
    await creerProprietaire(page);
    await chargerExemples(page);

    for (const [moduleId, attendues] of Object.entries(CARTES_EXEMPLES)) {
      await ouvrirModule(page, moduleId);
      await compte(page, '3 éléments (exemples)');
      await expect.poll(() => cartes(page)).toEqual(attendues);
    }

    // A new contact: refused while required fields are empty, saved once they are filled.
    await ouvrirModule(page, 'module4');
    await parId(page, 'ajouter-module4').click();
    await enregistrer(page);
    await expect
      .poll(() => parId(page, 'champ-nom_complet').locator('.korvex-champ-erreur').innerText())
      .toBe('Le champ « Nom / Raison sociale » est obligatoire.');
    await capturer(page, 'formulaire-erreurs-bureau-clair');
    await remplirChamp(page, 'nom_complet', 'Mme Albertine Bouesso');
    await remplirChamp(page, 'telephone', '+242 06 555 12 12');
    await remplirChamp(page, 'quartier_adresse', 'Poto-Poto');
    await enregistrer(page);
    await compte(page, '4 éléments');
    await expect
      .poll(() => parId(page, 'message-info-module').innerText())
      .toContain('Enregistrement créé avec succès.');
    await expect.poll(() => cartes(page)).toEqual(['Clients & Équipe (Client fidèle): 1', 'Total clients & équipe: 1']);

    // An example edited becomes a real record under its own id.
    await ouvrirModule(page, 'module3');
    await parId(page, 'recherche-module3').fill('vannes');
    await compte(page, '1 élément (exemples)');
    await parId(page, 'liste-module3').getByRole('button', { name: 'Modifier' }).click();
    await remplirChamp(page, 'stock_actuel', '12');
    await expect.poll(() => champ(page, 'valeur_stock').inputValue()).toBe('42 000 FCFA');
    await enregistrer(page);
    await compte(page, '1 élément');
    await expect.poll(() => parId(page, 'liste-module3').getByText('EXEMPLE').count()).toBe(0);
    await expect
      .poll(() => ficheStockee(page, 'stocks_plomberie', 'ex-module3-2'))
      .toMatchObject({
        est_exemple: false,
        stock_actuel: 12,
        version_enregistrement: 2,
      });

    // Search, status filter and sort on the job sites.
    await ouvrirModule(page, 'module1');
    await expect
      .poll(() => premieresCellules(page, 'module1'))
      .toEqual(['SPX-2026-003', 'SPX-2026-002', 'SPX-2026-001']);
    await parId(page, 'liste-module1').getByRole('button', { name: 'Total facture' }).click();
    await expect
      .poll(() => premieresCellules(page, 'module1'))
      .toEqual(['SPX-2026-003', 'SPX-2026-002', 'SPX-2026-001']);
    await parId(page, 'liste-module1').getByRole('button', { name: 'Total facture [A-Z]' }).click();
    await expect
      .poll(() => premieresCellules(page, 'module1'))
      .toEqual(['SPX-2026-001', 'SPX-2026-002', 'SPX-2026-003']);
    await parId(page, 'filtre-module1').selectOption('Pose tuyauterie en cours');
    await compte(page, '1 élément (exemples)');
    await expect.poll(() => cartes(page)).toContain('Chantiers en cours: 1');
    await parId(page, 'filtre-module1').selectOption('TOUS');
    await parId(page, 'recherche-module1').fill('baobab');
    await expect.poll(() => premieresCellules(page, 'module1')).toEqual(['SPX-2026-003']);
    await parId(page, 'recherche-module1').fill('');
    await capturer(page, 'liste-bureau-clair');

    // Deleting the selection, after the in-page confirmation.
    await parId(page, 'liste-module1').getByRole('checkbox', { name: 'Sélectionner SPX-2026-002' }).check();
    await page.getByRole('button', { name: 'Supprimer (1)' }).click();
    const dialogue = page.getByRole('dialog', { name: 'Confirmer la suppression' });
    await expect
      .poll(() => dialogue.innerText())
      .toContain('Voulez-vous supprimer définitivement 1 élément(s) sélectionné(s) ?');
    await parId(page, 'confirmer-suppression').click();
    await compte(page, '2 éléments (exemples)');
    await expect.poll(() => ficheStockee(page, 'interventions_plomberie', 'ex-module1-2')).toBeUndefined();

    // The list comes back as it was left: sorted by the total, descending.
    await ouvrirModule(page, 'module2');
    await ouvrirModule(page, 'module1');
    await expect
      .poll(() => parId(page, 'liste-module1').getByRole('button', { name: 'Total facture [Z-A]' }).count())
      .toBe(1);

    await parId(page, 'liste-module1').getByRole('button', { name: 'Ouvrir' }).first().click();
    await parId(page, 'fiche-module1').waitFor();
    await capturer(page, 'fiche-bureau-clair');
    await changerTheme(page, 'sombre');
    await capturer(page, 'fiche-bureau-sombre');
    await parId(page, 'modifier-fiche-module1').click();
    await capturer(page, 'formulaire-bureau-sombre');
    await retour(page);
    await parId(page, 'barre-contextuelle-module').waitFor({ state: 'detached' });
    await capturer(page, 'liste-bureau-sombre');
  });
});

describe('module screens on a phone', () => {
  it('shows the narrow list with its totals, the row actions and the record', async () => {
    const { page } = await ouvrir({ taille: TAILLE_TELEPHONE, tactile: true });
    await creerProprietaire(page);
    await chargerExemples(page);
    await ouvrirModule(page, 'module1');
    await compte(page, '3 éléments (exemples)');
    const liste = parId(page, 'liste-module1');
    await expect
      .poll(() => liste.locator('thead th').allInnerTexts())
      .toEqual(['', 'Réf.', 'Date ▼', 'Total facture', 'Actions']);
    expect((await parId(page, 'ligne-totaux-module1').innerText()).trim().split(/\s*\t\s*/)).toEqual([
      'Total (3)',
      '740 000 FCFA',
    ]);
    await expect.poll(() => liste.getByText('EX', { exact: true }).count()).toBe(3);
    await capturer(page, 'liste-telephone-clair');

    await parId(page, 'btn-actions-ligne-ex-module1-1').click();
    const feuille = parId(page, 'menu-actions-ligne-ex-module1-1');
    await feuille.waitFor();
    await expect.poll(() => feuille.innerText()).toContain('SPX-2026-001');
    await capturer(page, 'actions-ligne-telephone-clair');
    await parId(page, 'action-ouvrir-ex-module1-1').click();
    await parId(page, 'fiche-module1').waitFor();
    await expect.poll(() => parId(page, 'barre-navigation-bas').isVisible()).toBe(false);
    await capturer(page, 'fiche-telephone-clair');
    await parId(page, 'modifier-fiche-module1').click();
    await capturer(page, 'formulaire-telephone-clair');
    await parId(page, 'btn-retour-vue-module').click();
    await parId(page, 'liste-module1').waitFor();

    await changerTheme(page, 'sombre');
    await capturer(page, 'liste-telephone-sombre');
    await parId(page, 'ajouter-module1').click();
    await capturer(page, 'formulaire-telephone-sombre');
  });
});
