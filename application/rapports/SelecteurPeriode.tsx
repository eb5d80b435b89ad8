// The period of the dated reports: this month, the last twelve months, or one year.
import { MESSAGES_RAPPORTS as M } from './messages';
import type { Periode } from './periode';

function cle(p: Periode): string {
  return p.genre === 'annee' ? `annee-${p.annee}` : p.genre;
}

function depuisCle(valeur: string): Periode {
  if (valeur.startsWith('annee-')) return { genre: 'annee', annee: Number(valeur.slice(6)) };
  return valeur === 'mois' ? { genre: 'mois' } : { genre: 'douzeMois' };
}

export function SelecteurPeriode(p: { periode: Periode; annees: readonly number[]; surChoix(periode: Periode): void }) {
  return (
    <label className="korvex-rapports-choix">
      <span>{M.periode}</span>
      <select
        data-testid="choix-periode-rapports"
        value={cle(p.periode)}
        onChange={(e) => p.surChoix(depuisCle(e.target.value))}
      >
        <option value="mois">{M.periodes.mois}</option>
        <option value="douzeMois">{M.periodes.douzeMois}</option>
        {p.annees.map((a) => (
          <option key={a} value={`annee-${a}`}>
            {`${M.periodes.annee} ${a}`}
          </option>
        ))}
      </select>
    </label>
  );
}
