// The list tools of the module screen: CSV import and export, list orientation, alignment,
// preview and blank form; inline on wide screens, behind "Outils" on phones.
import { useRef, useState } from 'react';
import type { ModuleDefinition } from '../engine/definitions/types';
import type { Orientation } from './geometrie';
import { SelecteurOrientation } from './SelecteurOrientation';

export interface ProprietesOutilsListe {
  module: ModuleDefinition;
  /** Number of records displayed (after search and filter). */
  nbAffichees: number;
  peutEcrire: boolean;
  telephone: boolean;
  orientationListe: Orientation;
  /** The alignment tool is drawn only where the list can show its bar. */
  alignement?: boolean;
  nbAjustements: number;
  alignementActif: boolean;
  surImporterCsv(fichier: File): void;
  surExporterCsv(): void;
  surOrientation(orientation: Orientation): void;
  surAlignement(): void;
  surApercu(): void;
  surFicheVierge(): void;
  /** The preview and the blank form lead to a PDF: pointed at or focused, they call this first. */
  surPreparerPdf?(): void;
}

export function OutilsListe(p: ProprietesOutilsListe) {
  const [ouvert, setOuvert] = useState(false);
  const selecteur = useRef<HTMLInputElement>(null);
  const id = p.module.id;
  // Every tool closes the drawer first.
  const outil = (action: () => void) => () => {
    setOuvert(false);
    action();
  };
  const outils = (
    <div className="korvex-outils-liste" role={p.telephone ? 'menu' : 'group'} aria-label="Outils de la liste">
      {p.peutEcrire && (
        <label className="korvex-bouton-secondaire korvex-import-csv">
          Importer CSV
          <input
            ref={selecteur}
            type="file"
            accept=".csv,text/csv"
            data-testid={`csv-import-${id}`}
            onChange={(e) => {
              const fichier = e.target.files?.[0];
              // Emptied after each pick, so the same file can be picked again.
              e.target.value = '';
              setOuvert(false);
              if (fichier) p.surImporterCsv(fichier);
            }}
          />
        </label>
      )}
      <button
        type="button"
        className="korvex-bouton-secondaire"
        data-testid={`csv-export-${id}`}
        disabled={p.nbAffichees === 0}
        onClick={outil(p.surExporterCsv)}
      >
        CSV
      </button>
      <SelecteurOrientation
        valeur={p.orientationListe}
        type="liste"
        compact
        surChoix={(o) => {
          setOuvert(false);
          p.surOrientation(o);
        }}
      />
      {p.alignement !== false && (
        <button
          type="button"
          className={`korvex-bouton-secondaire${p.alignementActif ? ' korvex-choix-actif' : ''}`}
          aria-pressed={p.alignementActif}
          title="Ajuster l'alignement horizontal, vertical et les marges de chaque cellule du tableau"
          data-testid={`alignement-cellules-${id}`}
          onClick={outil(p.surAlignement)}
        >
          {p.nbAjustements > 0 ? `Alignement (${p.nbAjustements})` : 'Alignement'}
        </button>
      )}
      <button
        type="button"
        className="korvex-bouton-secondaire"
        data-testid={`apercu-${id}`}
        disabled={p.nbAffichees === 0}
        onPointerEnter={p.surPreparerPdf}
        onFocus={p.surPreparerPdf}
        onClick={outil(p.surApercu)}
      >
        Aperçu
      </button>
      <button
        type="button"
        className="korvex-bouton-secondaire"
        data-testid={`fiche-vierge-${id}`}
        onPointerEnter={p.surPreparerPdf}
        onFocus={p.surPreparerPdf}
        onClick={outil(p.surFicheVierge)}
      >
        Fiche vierge
      </button>
    </div>
  );
  if (!p.telephone) return outils;
  return (
    <div className="korvex-outils-mobile">
      <button
        type="button"
        className="korvex-bouton-secondaire"
        aria-expanded={ouvert}
        data-testid="btn-outils-mobile"
        onClick={() => setOuvert((o) => !o)}
      >
        {`Outils ${ouvert ? '▴' : '▾'}`}
      </button>
      {ouvert && <div className="korvex-outils-tiroir">{outils}</div>}
    </div>
  );
}
