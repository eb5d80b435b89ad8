// @vitest-environment jsdom
import 'fake-indexeddb/auto';
import { act, cleanup, render, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ClasseEcran, VueModule } from './contrat';
import { droits } from '../../access/roles';
import { chargerExemples, listerFiches, obtenirBase } from '../stockage';
import { EcranModule } from './EcranModule';
import { compte, champ, proprietesEssai, viderMagasin } from './essai-ecran';

interface Options {
  role?: string;
  classeEcran?: ClasseEcran;
  modeFormation?: boolean;
  surDemarrerFormation?: () => void;
}

function ouvrir(
  moduleId: string,
  { role = 'proprietaire', classeEcran = 'bureau', modeFormation = false, surDemarrerFormation }: Options = {},
) {
  const rappels = { donnees: vi.fn(), modifie: vi.fn<(v: boolean) => void>(), vue: vi.fn<(v: VueModule) => void>() };
  render(
    <EcranModule
      {...proprietesEssai(moduleId, droits(role))}
      modeFormation={modeFormation}
      classeEcran={classeEcran}
      surDemarrerFormation={surDemarrerFormation}
      surDonneesChangees={rappels.donnees}
      surModificationsEnCours={rappels.modifie}
      surVueChangee={rappels.vue}
    />,
  );
  return rappels;
}

const cartes = () => screen.getAllByRole('article').map((c) => c.textContent);
/** The application's back action as the shell sends it to the screen; true when the screen handled it. */
function retour(): boolean {
  const evenement = new Event('korvex-back-module', { cancelable: true });
  act(() => void window.dispatchEvent(evenement));
  return evenement.defaultPrevented;
}

beforeEach(viderMagasin);
afterEach(cleanup);

// Whole scenarios through the store: slow on a loaded machine.
describe('module screen', { timeout: 20_000 }, () => {
  it('shows the examples with their cards, then counts only real records once one exists', async () => {
    await chargerExemples(await obtenirBase(), 'proprietaire');
    ouvrir('module5');
    await compte('3 éléments (exemples)');
    expect(cartes()).toEqual([
      'Entrées caisse155 000 FCFA',
      'Sorties / Tuyaux & Aides92 000 FCFA',
      'Bénéfice net chantiers63 000 FCFA',
      'Opérations validées3',
    ]);
    expect(screen.getAllByText('EXEMPLE')).toHaveLength(3);

    await userEvent.click(screen.getByTestId('ajouter-module5'));
    await userEvent.type(champ('libelle_operation'), 'Achat coudes PVC');
    await userEvent.type(champ('montant_entree'), '0');
    await userEvent.type(champ('montant_sortie'), '12 500');
    await userEvent.click(screen.getByTestId('bouton-enregistrer'));
    await compte('4 éléments');
    expect(screen.getByTestId('message-info-module').textContent).toContain('Enregistrement créé avec succès.');
    expect(cartes()).toEqual([
      'Entrées caisse0 FCFA',
      'Sorties / Tuyaux & Aides12 500 FCFA',
      'Bénéfice net chantiers-12 500 FCFA',
      'Opérations validées1',
    ]);
    await userEvent.type(screen.getByTestId('recherche-module5'), 'coudes');
    await compte('1 élément');
    await userEvent.type(screen.getByTestId('recherche-module5'), 'x');
    expect(screen.getByText('Aucun résultat ne correspond à votre recherche ou à vos filtres.')).toBeTruthy();
    await userEvent.click(screen.getByRole('button', { name: 'Effacer les filtres' }));
    await compte('4 éléments');
  });

  it('shows each error under its field, saves once valid, and keeps a draft of an abandoned entry', async () => {
    const rappels = ouvrir('module4');
    await waitFor(() =>
      screen.getByText('Aucun élément enregistré dans Carnet clients, propriétaires, aides et fournisseurs.'),
    );
    await userEvent.click(screen.getByRole('button', { name: 'Créer le premier élément' }));
    expect(screen.getByRole('heading', { name: 'Enregistrer — Client / Partenaire' })).toBeTruthy();
    await userEvent.click(screen.getByTestId('bouton-enregistrer'));
    for (const [cle, libelle] of [
      ['nom_complet', 'Nom / Raison sociale'],
      ['telephone', 'Téléphone / WhatsApp'],
      ['quartier_adresse', 'Quartier / Chantier'],
    ]) {
      expect(within(screen.getByTestId(`champ-${cle}`)).getByRole('alert').textContent).toBe(
        `Le champ « ${libelle} » est obligatoire.`,
      );
    }
    expect(within(screen.getByTestId('champ-installation_info')).queryByRole('alert')).toBeNull();

    await userEvent.type(champ('nom_complet'), 'Mme Bouesso');
    expect(rappels.modifie).toHaveBeenLastCalledWith(true);
    await userEvent.click(screen.getByTestId('btn-fermer-vue-module'));
    await userEvent.click(within(screen.getByTestId('modal-protection-saisie')).getByTestId('btn-abandonner-saisie'));
    expect(rappels.vue).toHaveBeenLastCalledWith('liste');
    expect(rappels.modifie).toHaveBeenLastCalledWith(false);

    await userEvent.click(screen.getByTestId('ajouter-module4'));
    expect((champ('nom_complet') as HTMLInputElement).value).toBe('Mme Bouesso');
    await userEvent.type(champ('telephone'), '+242 06 555 12 12');
    await userEvent.type(champ('quartier_adresse'), 'Poto-Poto{Enter}');
    await compte('1 élément');
    expect(rappels.donnees).toHaveBeenCalledTimes(1);
    expect(localStorage.getItem('korvex-draft-module4-op')).toBeNull();
    const [stockee] = await listerFiches(await obtenirBase(), 'clients_plomberie');
    expect(stockee).toMatchObject({ nom_complet: 'Mme Bouesso', est_exemple: false, version_enregistrement: 1 });
  });

  it('edits an example into a real record under the same id, then deletes it after confirmation', async () => {
    await chargerExemples(await obtenirBase(), 'proprietaire');
    ouvrir('module3');
    await compte('3 éléments (exemples)');
    const ligne = screen.getByTitle('Tubes PPR PN20 Eau Chaude/Froide Ø 25 mm (Barre de 4 m)').closest('tr')!;
    await userEvent.click(within(ligne).getByRole('button', { name: 'Ouvrir' }));
    expect(screen.getByTestId('fiche-module3').querySelector('h2')!.textContent).toBe(
      'Fiche Matériel plomberie — MAT-SPX-001',
    );
    await userEvent.click(screen.getByTestId('modifier-fiche-module3'));
    expect(screen.getByTestId('bouton-enregistrer').textContent).toBe('Mettre à jour');
    await userEvent.clear(champ('stock_actuel'));
    await userEvent.type(champ('stock_actuel'), '30');
    expect((champ('valeur_stock') as HTMLInputElement).value).toBe('84 000 FCFA');
    await userEvent.click(screen.getByTestId('bouton-enregistrer'));
    await compte('3 éléments');
    expect(screen.getByTestId('message-info-module').textContent).toContain('Modifications enregistrées.');
    expect(screen.getAllByText('EXEMPLE')).toHaveLength(2);
    const base = await obtenirBase();
    expect(await base.table('stocks_plomberie').get('ex-module3-1')).toMatchObject({
      est_exemple: false,
      stock_actuel: 30,
      version_enregistrement: 2,
    });

    const modifiee = screen.getByTitle('MAT-SPX-001').closest('tr')!;
    await userEvent.click(within(modifiee).getByRole('button', { name: 'Ouvrir' }));
    await userEvent.click(screen.getByTestId('supprimer-fiche-module3'));
    const dialogue = screen.getByRole('dialog', { name: 'Confirmer la suppression' });
    expect(dialogue.textContent).toContain('Voulez-vous supprimer définitivement cette fiche (Matériel plomberie) ?');
    await userEvent.click(within(dialogue).getByRole('button', { name: 'Annuler' }));
    expect(await base.table('stocks_plomberie').count()).toBe(3);
    await userEvent.click(screen.getByTestId('supprimer-fiche-module3'));
    await userEvent.click(screen.getByTestId('confirmer-suppression'));
    await compte('2 éléments (exemples)');
    expect(screen.getByTestId('message-info-module').textContent).toContain('1 élément(s) supprimé(s) définitivement.');
    expect(await base.table('stocks_plomberie').get('ex-module3-1')).toBeUndefined();
  });

  it('on a phone shows three columns, a totals row and the row actions', async () => {
    await chargerExemples(await obtenirBase(), 'proprietaire');
    ouvrir('module1', { classeEcran: 'telephone' });
    await compte('3 éléments (exemples)');
    const liste = screen.getByTestId('liste-module1');
    expect(
      within(liste)
        .getAllByRole('columnheader')
        .map((c) => c.textContent),
    ).toEqual(['', 'Réf.', 'Date ▼', 'Total facture', 'Actions']);
    expect(screen.getByTestId('ligne-totaux-module1').textContent).toBe('Total (3)740 000 FCFA');
    expect(screen.getAllByText('EX')).toHaveLength(3);

    await userEvent.click(screen.getByTestId('btn-actions-ligne-ex-module1-2'));
    const feuille = screen.getByTestId('menu-actions-ligne-ex-module1-2');
    expect(within(feuille).getByText('SPX-2026-002')).toBeTruthy();
    expect(retour()).toBe(true);
    expect(screen.queryByTestId('menu-actions-ligne-ex-module1-2')).toBeNull();
    await userEvent.click(screen.getByTestId('btn-actions-ligne-ex-module1-2'));
    await userEvent.click(screen.getByTestId('action-ouvrir-ex-module1-2'));
    expect(screen.getByTestId('barre-contextuelle-module').textContent).toContain('Fiche · Chantier plomberie');
    expect(retour()).toBe(true);
    await compte('3 éléments (exemples)');
    expect(retour()).toBe(false);
  });

  it('gives a reader the records without any way to change them', async () => {
    await chargerExemples(await obtenirBase(), 'proprietaire');
    ouvrir('module2', { role: 'lecteur' });
    await compte('3 éléments (exemples) · Lecture seule');
    expect(screen.queryByTestId('ajouter-module2')).toBeNull();
    expect(screen.queryByRole('button', { name: 'Modifier' })).toBeNull();
    await userEvent.click(screen.getAllByRole('checkbox', { name: /^Sélectionner/ })[0]);
    expect(screen.queryByRole('button', { name: /^Supprimer/ })).toBeNull();
  });

  it('offers training on a new form only where the shell offers it and outside training', async () => {
    const demarrer = vi.fn();
    ouvrir('module2', { surDemarrerFormation: demarrer });
    await waitFor(() => screen.getByTestId('ajouter-module2'));
    await userEvent.click(screen.getByTestId('ajouter-module2'));
    await userEvent.click(screen.getByRole('button', { name: "S'entraîner sur ce formulaire" }));
    expect(demarrer).toHaveBeenCalledTimes(1);
    cleanup();
    ouvrir('module2', { surDemarrerFormation: demarrer, modeFormation: true });
    await waitFor(() => screen.getByTestId('ajouter-module2'));
    await userEvent.click(screen.getByTestId('ajouter-module2'));
    expect(screen.queryByRole('button', { name: "S'entraîner sur ce formulaire" })).toBeNull();
  });
});
