import { useState, type ChangeEvent } from 'react';
import type { BaseKorvex } from '../engine/stockage';
import { laisserPeindre } from './attente';
import type { Conflit } from './conflits';
import { IconeSurete } from './IconeSurete';
import { lireTexteFichier } from './octets';
import { TEXTES_PAQUET as T } from './messages';
import { exporterPaquet, importerPaquet, type Enregistreur } from './paquet-sync';
import './surete.css';

export interface ProprietesSectionPaquetSync {
  base: BaseKorvex;
  /** The connected user's identifiant ("proprietaire" when none). */
  utilisateur: string;
  /** The team screen's status line. */
  surMessage: (message: string) => void;
  /** New package conflicts, to append to the pending list (which opens the dialog). */
  surConflits: (conflits: readonly Conflit[]) => void;
  /** Records changed: recount the dashboard. */
  surDonneesChangees: () => void;
  enregistrer?: Enregistreur;
}

/** The team screen's package buttons: export, and import through a file picker. */
export function SectionPaquetSync(props: ProprietesSectionPaquetSync) {
  const [occupe, setOccupe] = useState(false);

  const exporter = async () => {
    setOccupe(true);
    try {
      const resultat = await exporterPaquet(props.base, { enregistrer: props.enregistrer });
      props.surMessage(resultat.message ?? '');
    } finally {
      setOccupe(false);
    }
  };

  const importer = async (e: ChangeEvent<HTMLInputElement>) => {
    const fichier = e.target.files?.[0];
    e.target.value = '';
    if (!fichier) return;
    setOccupe(true);
    try {
      await laisserPeindre();
      const resultat = await importerPaquet(props.base, await lireTexteFichier(fichier), props.utilisateur);
      if (resultat.ok) {
        props.surDonneesChangees();
        if (resultat.valeur.conflits.length > 0) props.surConflits(resultat.valeur.conflits);
      }
      props.surMessage(resultat.message ?? '');
    } finally {
      setOccupe(false);
    }
  };

  return (
    <div className="korvex-surete-actions" aria-busy={occupe}>
      <button
        type="button"
        className="korvex-bouton secondaire"
        data-testid="btn-exporter-paquet-sync"
        disabled={occupe}
        onClick={() => void exporter()}
      >
        <IconeSurete nom="exporter" />
        {T.boutonExporter}
      </button>
      <label
        className={`korvex-bouton secondaire korvex-surete-fichier${occupe ? ' occupe' : ''}`}
        data-testid="label-importer-paquet-sync"
      >
        <IconeSurete nom="importer" />
        {T.boutonImporter}
        <input
          type="file"
          accept="application/json"
          hidden
          disabled={occupe}
          data-testid="input-importer-paquet-sync"
          onChange={(e) => void importer(e)}
        />
      </label>
    </div>
  );
}
