import { useEffect, useState } from 'react';
import {
  dernieresLignesJournal,
  verifierJournal,
  type BaseKorvex,
  type LigneJournal,
  type ResultatVerification,
} from '../engine/stockage';
import { laisserPeindre } from './attente';
import { empreinteCourte, horodatageAffiche, LIGNES_JOURNAL_ECRAN, texteVerification } from './journal-ecran';
import { TEXTES_JOURNAL as T } from './messages';
import './surete.css';
import { EnteteTableau } from '../interface/EnteteTableau';

export interface ProprietesEcranJournal {
  base: BaseKorvex;
  /** The whole-journal check; the store's own by default. */
  verifier?: (base: BaseKorvex) => Promise<ResultatVerification>;
}

/** The audit journal: the latest lines, read on entry, and the check of the whole chain. */
export function EcranJournal({ base, verifier = verifierJournal }: ProprietesEcranJournal) {
  const [lignes, setLignes] = useState<readonly LigneJournal[]>([]);
  const [resultat, setResultat] = useState<ResultatVerification | null>(null);
  const [enCours, setEnCours] = useState(false);

  useEffect(() => {
    let actif = true;
    void dernieresLignesJournal(base, LIGNES_JOURNAL_ECRAN).then((l) => {
      if (actif) setLignes(l);
    });
    return () => {
      actif = false;
    };
  }, [base]);

  const verifierTout = async () => {
    setEnCours(true);
    try {
      await laisserPeindre();
      setResultat(await verifier(base));
    } finally {
      setEnCours(false);
    }
  };

  return (
    <section className="korvex-surete-carte" data-testid="ecran-journal">
      <div className="korvex-surete-entete">
        <h2>{T.titreCarte}</h2>
        <button
          type="button"
          className="korvex-bouton principal"
          data-testid="btn-verifier-journal"
          disabled={enCours}
          aria-busy={enCours}
          onClick={() => void verifierTout()}
        >
          {enCours && <span className="korvex-surete-roue" aria-hidden="true" />}
          {enCours ? T.verificationEnCours : T.boutonVerifier}
        </button>
      </div>
      {resultat && (
        <p
          className={`korvex-surete-info ${resultat.intact ? 'intact' : 'anomalie'}`}
          role="status"
          data-testid="resultat-journal"
        >
          {texteVerification(resultat)}
        </p>
      )}
      <div className="korvex-surete-defilement">
        <table className="korvex-surete-table">
          <EnteteTableau colonnes={T.colonnes} />
          <tbody>
            {lignes.map((l) => (
              <tr key={l.id}>
                <td>{horodatageAffiche(l.horodatage)}</td>
                <td>{l.utilisateur}</td>
                <td>{l.action}</td>
                <td className="cible">{l.cible}</td>
                <td>
                  <code>{empreinteCourte(l)}</code>
                </td>
              </tr>
            ))}
          </tbody>
        </table>
      </div>
    </section>
  );
}
