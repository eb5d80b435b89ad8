// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { MODULES } from '../engine/definitions/modules';
import { BarreAlignement } from './BarreAlignement';
import { definirColonne, dispositionParDefaut } from './disposition-tableau';
import { OutilsListe, type ProprietesOutilsListe } from './OutilsListe';
import { SelecteurOrientation } from './SelecteurOrientation';

afterEach(cleanup);
const MODULE = MODULES[1];

function outils(p: Partial<ProprietesOutilsListe> = {}) {
  const rappels = {
    surImporterCsv: vi.fn(),
    surExporterCsv: vi.fn(),
    surOrientation: vi.fn(),
    surAlignement: vi.fn(),
    surApercu: vi.fn(),
    surFicheVierge: vi.fn(),
    surPreparerPdf: vi.fn(),
  };
  render(
    <OutilsListe
      module={MODULE}
      nbAffichees={3}
      peutEcrire
      telephone={false}
      orientationListe="landscape"
      nbAjustements={0}
      alignementActif={false}
      {...rappels}
      {...p}
    />,
  );
  return rappels;
}

describe('outils de la liste', () => {
  it('désactive CSV et Aperçu sur une liste vide, cache l’import aux lecteurs, compte les ajustements', () => {
    outils({ nbAffichees: 0, peutEcrire: false, nbAjustements: 3 });
    expect(screen.getByTestId('csv-export-module2')).toHaveProperty('disabled', true);
    expect(screen.getByTestId('apercu-module2')).toHaveProperty('disabled', true);
    expect(screen.queryByTestId('csv-import-module2')).toBeNull();
    const alignement = screen.getByTestId('alignement-cellules-module2');
    expect(alignement.textContent).toBe('Alignement (3)');
    expect(alignement.getAttribute('title')).toBe(
      "Ajuster l'alignement horizontal, vertical et les marges de chaque cellule du tableau",
    );
  });

  it('sur téléphone, « Outils ▾ » ouvre le tiroir que chaque outil referme ; le sélecteur se vide après un choix', () => {
    const rappels = outils({ telephone: true });
    const bouton = screen.getByTestId('btn-outils-mobile');
    expect(bouton.textContent).toBe('Outils ▾');
    expect(screen.queryByTestId('fiche-vierge-module2')).toBeNull();
    fireEvent.click(bouton);
    expect(bouton.textContent).toBe('Outils ▴');
    fireEvent.click(screen.getByTestId('fiche-vierge-module2'));
    expect(rappels.surFicheVierge).toHaveBeenCalledOnce();
    expect(screen.queryByTestId('fiche-vierge-module2')).toBeNull();
    fireEvent.click(bouton);
    const selecteur = screen.getByTestId('csv-import-module2') as HTMLInputElement;
    expect(selecteur.accept).toBe('.csv,text/csv');
    const fichier = new File(['a;b'], 'liste.csv', { type: 'text/csv' });
    fireEvent.change(selecteur, { target: { files: [fichier] } });
    expect(rappels.surImporterCsv).toHaveBeenCalledWith(fichier);
    expect(screen.queryByTestId('csv-import-module2')).toBeNull();
  });

  it('Aperçu et Fiche vierge, survolés ou atteints au clavier, préparent le PDF avant le clic ; CSV non', () => {
    const rappels = outils();
    fireEvent.pointerEnter(screen.getByTestId('csv-export-module2'));
    expect(rappels.surPreparerPdf).not.toHaveBeenCalled();
    fireEvent.pointerEnter(screen.getByTestId('apercu-module2'));
    fireEvent.focus(screen.getByTestId('fiche-vierge-module2'));
    expect(rappels.surPreparerPdf).toHaveBeenCalledTimes(2);
    expect(rappels.surApercu).not.toHaveBeenCalled();
    expect(rappels.surFicheVierge).not.toHaveBeenCalled();
  });
});

describe("sélecteur d'orientation", () => {
  it('porte son groupe, ses ids préfixés et la recommandation du type en forme complète', () => {
    const surChoix = vi.fn();
    render(<SelecteurOrientation valeur="portrait" type="vierge" prefixe="orientation-fiche" surChoix={surChoix} />);
    const groupe = screen.getByTestId('orientation-fiche-selecteur');
    expect(groupe.getAttribute('aria-label')).toBe('Orientation du document A4 (impression et PDF)');
    expect(groupe.textContent).toBe('Orientation :PortraitPaysage(Recommandé : Paysage)');
    expect(screen.getByTestId('orientation-fiche-portrait').getAttribute('aria-checked')).toBe('true');
    fireEvent.click(screen.getByTestId('orientation-fiche-landscape'));
    expect(surChoix).toHaveBeenCalledWith('landscape');
  });
});

describe("barre d'alignement", () => {
  it('sans sélection : invite, horizontal désactivé, marges sur la densité ; avec un en-tête : portée colonne', () => {
    const surDisposition = vi.fn();
    const commun = {
      module: MODULE,
      portee: 'colonne' as const,
      surPortee: vi.fn(),
      surDisposition,
      surReinitialiser: vi.fn(),
    };
    const { rerender } = render(<BarreAlignement {...commun} disposition={dispositionParDefaut()} cible={null} />);
    expect(screen.getByTestId('barre-alignement-cellules').textContent).toContain('Cliquez sur une cellule du tableau');
    expect(screen.getByTestId('align-h-left')).toHaveProperty('disabled', true);
    expect(screen.getByTestId('align-pad-normal').getAttribute('aria-pressed')).toBe('true');
    fireEvent.click(screen.getByTestId('align-pad-confort'));
    expect(surDisposition.mock.calls[0][0].densiteGlobale).toBe('confort');
    const disposition = definirColonne(dispositionParDefaut(), 'prix_unitaire', { v: 'top' });
    rerender(
      <BarreAlignement {...commun} disposition={disposition} cible={{ ligne: '__header__', cle: 'prix_unitaire' }} />,
    );
    expect(screen.getByTestId('barre-alignement-cellules').textContent).toContain('En-tête · Tarif client facturé');
    expect(screen.getByTestId('align-h-right').getAttribute('aria-pressed')).toBe('true');
    expect(screen.getByTestId('align-v-top').getAttribute('aria-pressed')).toBe('true');
    fireEvent.click(screen.getByTestId('align-h-center'));
    expect(surDisposition.mock.calls[1][0].colonnes).toEqual({ prix_unitaire: { v: 'top', h: 'center' } });
    rerender(
      <BarreAlignement
        {...commun}
        disposition={disposition}
        cible={{ ligne: 'r1', cle: 'designation' }}
        numeroLigne={2}
      />,
    );
    expect(screen.getByTestId('barre-alignement-cellules').textContent).toContain(
      'Ligne 2 · Prestation sanitaire / Réseau',
    );
  });
});
