// @vitest-environment jsdom
import 'fake-indexeddb/auto';
import { act, cleanup, render, renderHook, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { droits } from '../../access/roles';
import { MODULES } from '../definitions';
import { chargerExemples, enregistrerFiche, obtenirBase, supprimerFiches } from '../stockage';
import { EcranModule } from './EcranModule';
import { compte, proprietesEssai, viderMagasin } from './essai-ecran';
import { ecrivainLocal } from './ecrivain';
import { useFormulaireModule } from './useFormulaireModule';

// The real store, with writes that a test can make fail once.
vi.mock('../stockage', async (importOriginal) => {
  const vrai = await importOriginal<typeof import('../stockage')>();
  return { ...vrai, enregistrerFiche: vi.fn(vrai.enregistrerFiche), supprimerFiches: vi.fn(vrai.supprimerFiches) };
});
const PANNE = new Error('disque plein');

function ouvrir(moduleId = 'module3') {
  const donnees = vi.fn();
  render(<EcranModule {...proprietesEssai(moduleId, droits('proprietaire'))} surDonneesChangees={donnees} />);
  return donnees;
}

beforeEach(async () => {
  await viderMagasin();
  await chargerExemples(await obtenirBase(), 'proprietaire');
  vi.spyOn(console, 'error').mockImplementation(() => {});
});
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

describe('a local store write that fails', () => {
  it('during a confirmed deletion shows its failure and keeps the records', async () => {
    const donnees = ouvrir();
    await compte('3 éléments (exemples)');
    vi.mocked(supprimerFiches).mockRejectedValueOnce(PANNE);
    await userEvent.click(screen.getByRole('checkbox', { name: 'Tout sélectionner' }));
    await userEvent.click(screen.getByRole('button', { name: 'Supprimer (3)' }));
    await userEvent.click(screen.getByTestId('confirmer-suppression'));
    await waitFor(() =>
      expect(screen.getByTestId('message-info-module').textContent).toContain('Suppression impossible : disque plein'),
    );
    expect(screen.queryByRole('dialog', { name: 'Confirmer la suppression' })).toBeNull();
    expect(screen.getByRole('button', { name: 'Supprimer (3)' })).toBeTruthy();
    expect(donnees).not.toHaveBeenCalled();
    expect(await (await obtenirBase()).table('stocks_plomberie').count()).toBe(3);
  });

  it('during a form save leaves the form open with its values and no new message', async () => {
    ouvrir('module4');
    await compte('3 éléments (exemples)');
    vi.mocked(enregistrerFiche).mockRejectedValueOnce(PANNE);
    await userEvent.click(screen.getByTestId('ajouter-module4'));
    const saisir = (cle: string, texte: string) =>
      userEvent.type(screen.getByTestId(`champ-${cle}`).querySelector('input')!, texte);
    await saisir('nom_complet', 'Mme Bouesso');
    await saisir('telephone', '+242 06 555 12 12');
    await saisir('quartier_adresse', 'Moungali');
    await userEvent.click(screen.getByTestId('bouton-enregistrer'));
    await waitFor(() => expect(enregistrerFiche).toHaveBeenCalled());
    await waitFor(() => expect(screen.getByTestId('bouton-enregistrer').hasAttribute('disabled')).toBe(false));
    expect(screen.getByTestId('champ-nom_complet').querySelector('input')!.value).toBe('Mme Bouesso');
    expect(screen.queryByTestId('message-info-module')).toBeNull();
  });

  it('during quick-create shows its failure in the dialog and the message line', async () => {
    const afficherMessage = vi.fn();
    const { result } = renderHook(() =>
      useFormulaireModule({
        module: MODULES[0],
        modeFormation: false,
        peutEcrire: true,
        ecrivain: ecrivainLocal('proprietaire', false),
        references: {},
        afficherMessage,
        montrerFormulaire: () => {},
        retourListe: () => {},
        surEnregistre: async () => {},
        recharger: async () => ({ fiches: [], references: {} }),
      }),
    );
    act(() => result.current.ouvrirCreationRapide('materiel', MODULES[2]));
    for (const [cle, valeur] of Object.entries({
      designation: 'Coude 32',
      stock_actuel: 2,
      seuil_alerte: 1,
      prix_unitaire: 500,
    })) {
      act(() => result.current.changerCreationRapide(cle, valeur));
    }
    vi.mocked(enregistrerFiche).mockRejectedValueOnce(PANNE);
    await act(async () => result.current.creerRapide());
    await waitFor(() => expect(afficherMessage).toHaveBeenCalledWith('Enregistrement impossible : disque plein'));
    expect(result.current.creationRapide?.erreur).toBe('Enregistrement impossible : disque plein');
  });
});
