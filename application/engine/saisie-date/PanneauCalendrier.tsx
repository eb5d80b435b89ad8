// The calendar panel of the date input: decade steps, month and year choices, the month's
// grid, then today, the system picker and closing.
import {
  anneesCalendrier,
  avancerDecennie,
  grilleMois,
  JOURS_SEMAINE,
  NOMS_MOIS,
  reculerDecennie,
  texteJour,
  type MoisAffiche,
} from './calendrier';

export interface ProprietesPanneauCalendrier {
  cle: string;
  /** The input's label, as its screen reader name. */
  label: string;
  affiche: MoisAffiche;
  /** The day the input holds (AAAA-MM-JJ), when it is a valid date. */
  isoActif: string | null;
  versLaGauche: boolean;
  surAffiche(affiche: MoisAffiche): void;
  /** A day chosen, as JJ/MM/AAAA. */
  surChoisir(texte: string): void;
  surAujourdhui(): void;
  surSysteme(): void;
  surFermer(): void;
}

function isoJour(affiche: MoisAffiche, jour: number): string {
  return `${affiche.annee}-${String(affiche.mois + 1).padStart(2, '0')}-${String(jour).padStart(2, '0')}`;
}

export function PanneauCalendrier(p: ProprietesPanneauCalendrier) {
  const { cle, affiche } = p;
  return (
    <div
      className={p.versLaGauche ? 'korvex-calendrier-panneau korvex-vers-la-gauche' : 'korvex-calendrier-panneau'}
      role="dialog"
      aria-label={`Calendrier ${p.label}`}
      data-testid={`calendrier-popover-${cle}`}
    >
      <div className="korvex-calendrier-entete">
        <button
          type="button"
          data-testid={`cal-decennie-moins-${cle}`}
          title="Reculer de 10 ans"
          onClick={() => p.surAffiche(reculerDecennie(affiche))}
        >
          -10a
        </button>
        <select
          aria-label="Mois"
          data-testid={`cal-mois-${cle}`}
          value={affiche.mois}
          onChange={(e) => p.surAffiche({ ...affiche, mois: Number(e.target.value) })}
        >
          {NOMS_MOIS.map((nom, i) => (
            <option key={nom} value={i}>
              {nom}
            </option>
          ))}
        </select>
        <select
          aria-label="Année"
          data-testid={`cal-annee-${cle}`}
          value={affiche.annee}
          onChange={(e) => p.surAffiche({ ...affiche, annee: Number(e.target.value) })}
        >
          {anneesCalendrier().map((a) => (
            <option key={a} value={a}>
              {a}
            </option>
          ))}
        </select>
        <button
          type="button"
          data-testid={`cal-decennie-plus-${cle}`}
          title="Avancer de 10 ans"
          onClick={() => p.surAffiche(avancerDecennie(affiche))}
        >
          +10a
        </button>
      </div>
      <div className="korvex-calendrier-grille" role="grid">
        {JOURS_SEMAINE.map((j) => (
          <span key={j} className="korvex-calendrier-jour-semaine" role="columnheader">
            {j}
          </span>
        ))}
        {grilleMois(affiche).map((jour, i) =>
          jour === null ? (
            <span key={`vide-${i}`} className="korvex-calendrier-vide" />
          ) : (
            <button
              key={jour}
              type="button"
              className={
                p.isoActif === isoJour(affiche, jour) ? 'korvex-calendrier-jour korvex-actif' : 'korvex-calendrier-jour'
              }
              aria-pressed={p.isoActif === isoJour(affiche, jour)}
              onClick={() => p.surChoisir(texteJour(affiche, jour))}
            >
              {jour}
            </button>
          ),
        )}
      </div>
      <div className="korvex-calendrier-pied">
        <button type="button" onClick={p.surAujourdhui}>
          Aujourd'hui
        </button>
        <button type="button" title="Sélecteur système" onClick={p.surSysteme}>
          Système
        </button>
        <button type="button" onClick={p.surFermer}>
          Fermer
        </button>
      </div>
    </div>
  );
}
